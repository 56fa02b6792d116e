#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// A top-level window as other programs see it: found by its caption, it
// hands each message it receives to its handler (see WindowMessageServer).
class WindowListener {
public:
    using Handler = std::function<int32_t(uint32_t message, int32_t wParam, int32_t lParam)>;

    virtual ~WindowListener() = default;
    // Starts answering under the caption; false when it cannot.
    virtual bool Listen(const QString& caption) = 0;
};

class WindowListenerFactory {
public:
    virtual ~WindowListenerFactory() = default;
    // Nothing when no window can be reached on this machine.
    virtual std::unique_ptr<WindowListener> CreateWindowListener(WindowListener::Handler handler) = 0;
};
