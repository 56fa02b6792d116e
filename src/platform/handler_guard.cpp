/*
 * Runs one event handler so that no exception escapes it, through the program's guard when set.
 */
#include "platform/handler_guard.h"

#include "platform/process_exit.h"

#include <QtGlobal>

#include <exception>

void RunGuarded(HandlerGuard* guard, const std::function<void()>& handler) noexcept
{
    if (guard) {
        guard->RunHandler(handler);
        return;
    }
    // ProgramEnded is swallowed silently; other failures are only logged.
    try {
        handler();
    } catch (const ProgramEnded&) {
    } catch (const std::exception& error) {
        qCritical("an event handler failed: %s", error.what());
    } catch (...) {
        qCritical("an event handler failed");
    }
}
