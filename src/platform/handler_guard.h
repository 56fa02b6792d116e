#pragma once

#include <functional>

// Runs the program's event handlers (timers, socket and window events,
// clicks) so that no exception ever reaches Qt's event loop: the program puts
// its failure path here.
class HandlerGuard {
public:
    virtual ~HandlerGuard() = default;
    virtual void RunHandler(const std::function<void()>& handler) noexcept = 0;
};

// Through the guard when there is one; otherwise a failure is only logged.
void RunGuarded(HandlerGuard* guard, const std::function<void()>& handler) noexcept;
