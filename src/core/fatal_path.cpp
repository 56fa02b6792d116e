#include "core/fatal_path.h"

#include "core/lobby_contract.h"
#include "platform/process_exit.h"
#include "protocol/run_time_error.h"

#include <QtGlobal>

#include <exception>

FatalPath::FatalPath(LobbyContract& lobby, ProcessExit& exit)
    : m_lobby(lobby)
    , m_exit(exit)
{
}

void FatalPath::RunHandler(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const ProgramEnded&) {
        // A stand-in exit stopped the handler; the real one never returns.
    } catch (const RunTimeError& error) {
        End(error.what());
    } catch (const std::exception& error) {
        End(error.what());
    } catch (...) {
        End("unknown exception");
    }
}

void FatalPath::End(const char* reason) noexcept
{
    qWarning("run-time error, back to the lobby: %s", reason);
    try {
        m_lobby.RestoreLobbyWindow();
    } catch (const ProgramEnded&) {
        return;  // the lobby was gone, and with it the program
    } catch (...) {
    }
    try {
        m_exit.EndProgram();
    } catch (...) {
        // Only a stand-in exit gets here: it has recorded the end.
    }
}
