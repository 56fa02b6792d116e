/*
 * Wraps the lobby link, and every call first finds the lobby window by its caption. Restore and
 * minimise are sent as system commands. When the caption is set but no window carries it, the
 * program is ended.
 */
#include "core/lobby_contract.h"

#include "platform/lobby_link.h"
#include "platform/process_exit.h"

LobbyContract::LobbyContract(LobbyLink& link, ProcessExit& exit)
    : m_link(link)
    , m_exit(exit)
{
}

bool LobbyContract::FindLobbyWindow()
{
    return m_link.FindWindow(LobbyCaption);
}

void LobbyContract::PostToLobby(uint32_t message)
{
    if (m_link.FindWindow(LobbyCaption))
        m_link.PostMessage(LobbyCaption, message, 0, 0);
}

void LobbyContract::RestoreLobbyWindow()
{
    SendSysCommand(ScRestore);
}

void LobbyContract::MinimizeLobbyWindow()
{
    SendSysCommand(ScMinimize);
}

void LobbyContract::SendSysCommand(int32_t command)
{
    // A blank caption skips the command entirely and does not end the program.
    if (LobbyCaption.trimmed().isEmpty())
        return;
    if (!m_link.FindWindow(LobbyCaption)) {
        m_exit.EndProgram();
        return;
    }
    // The answer does not matter; the link bounds the wait.
    m_link.SendMessage(LobbyCaption, WmSysCommand, command, 0);
}
