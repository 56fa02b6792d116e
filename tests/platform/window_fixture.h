#pragma once

#include "platform/window_message_server.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QObject>
#include <QString>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

// Windows on threads of their own and raw peers, for the tests of both ends
// of the window link.

struct Received {
    uint32_t message;
    int32_t wParam;
    int32_t lParam;
    bool operator==(const Received&) const = default;
    friend void PrintTo(const Received& r, std::ostream* os)
    {
        *os << "{" << r.message << ", " << r.wParam << ", " << r.lParam << "}";
    }
};

// What reached a window, filled on the window's thread and read on the test's.
class Inbox {
public:
    void add(const Received& received)
    {
        const std::lock_guard lock(m_mutex);
        m_received.push_back(received);
        m_changed.notify_all();
    }
    bool waitForCount(size_t count, int timeoutMs = 3000)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&] { return m_received.size() >= count; });
    }
    std::vector<Received> received()
    {
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Received> m_received;
};

// A window on a thread of its own with its own event loop, as the other
// program's window would be: the link blocks while it waits for an answer.
class WindowThread {
public:
    explicit WindowThread(WindowMessageServer::Handler handler)
    {
        m_context.moveToThread(&m_thread);
        m_thread.start();
        onThread([&] { m_server = std::make_unique<WindowMessageServer>(std::move(handler)); });
    }
    ~WindowThread()
    {
        onThread([&] { m_server.reset(); });
        m_thread.quit();
        m_thread.wait();
    }

    bool Listen(const QString& caption)
    {
        bool listening = false;
        onThread([&] { listening = m_server->Listen(caption); });
        return listening;
    }
    void Close()
    {
        onThread([&] { m_server->Close(); });
    }
    void Destroy()
    {
        onThread([&] { m_server.reset(); });
    }
    QThread* thread() { return &m_thread; }
    // Runs fn on the window's thread without waiting for it.
    void Post(std::function<void()> fn)
    {
        QMetaObject::invokeMethod(&m_context, std::move(fn), Qt::QueuedConnection);
    }
    // For handlers that act on their own window, on its thread.
    WindowMessageServer* server() { return m_server.get(); }

private:
    template <typename Fn>
    void onThread(Fn fn)
    {
        QMetaObject::invokeMethod(&m_context, fn, Qt::BlockingQueuedConnection);
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<WindowMessageServer> m_server;
};

// Answers sent records with wParam - lParam, so a wrong or swapped field shows.
inline WindowMessageServer::Handler Recording(Inbox& inbox)
{
    return [&inbox](uint32_t message, int32_t wParam, int32_t lParam) {
        inbox.add({message, wParam, lParam});
        return int32_t(uint32_t(wParam) - uint32_t(lParam));
    };
}

// Captions of their own keep runs apart from each other and from a lobby
// someone is running on this machine.
inline QString UniqueCaption(const char* name)
{
    return QStringLiteral("%1-%2-test").arg(QString::fromUtf8(name)).arg(QCoreApplication::applicationPid());
}

inline QByteArray Record(uint32_t message, int32_t wParam, int32_t lParam, uint32_t flags)
{
    return EncodeWindowRecord({message, wParam, lParam, flags});
}

// A peer that speaks raw bytes, as a broken or hostile program might.
class RawPeer {
public:
    explicit RawPeer(const QString& caption)
    {
        m_socket.connectToServer(WindowEndpointName(caption));
        m_connected = m_socket.waitForConnected(1000);
    }
    bool connected() const { return m_connected; }
    void write(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        while (m_socket.bytesToWrite() > 0 && m_socket.waitForBytesWritten(1000)) {
        }
    }
    QByteArray readReply(int timeoutMs = 2000)
    {
        QElapsedTimer waited;
        waited.start();
        while (m_socket.bytesAvailable() < WindowReplySize && waited.elapsed() < timeoutMs)
            m_socket.waitForReadyRead(int(timeoutMs - waited.elapsed()));
        return m_socket.read(WindowReplySize);
    }
    // True once the window has closed the connection.
    bool waitForHangUp(int timeoutMs)
    {
        return m_socket.state() == QLocalSocket::UnconnectedState || m_socket.waitForDisconnected(timeoutMs);
    }
    void close() { m_socket.abort(); }

private:
    QLocalSocket m_socket;
    bool m_connected = false;
};

inline constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();
inline constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
