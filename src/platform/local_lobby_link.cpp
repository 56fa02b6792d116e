#include "platform/local_lobby_link.h"

#include "platform/window_message_server.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QLocalSocket>

namespace {

// Connecting to a listening window completes at once; a missing one fails at
// once. The wait only bounds a window too busy to accept.
constexpr int ConnectWaitMs = 500;
// Handing a 16-byte record to the system never takes long; this bounds a
// receiver that has stopped reading altogether.
constexpr int WriteWaitMs = 500;

bool Connect(QLocalSocket& socket, const QString& caption)
{
    socket.connectToServer(WindowEndpointName(caption));
    return socket.waitForConnected(ConnectWaitMs);
}

bool WriteRecord(QLocalSocket& socket, const WindowMessageRecord& record)
{
    if (socket.write(EncodeWindowRecord(record)) != WindowRecordSize)
        return false;
    const QDeadlineTimer deadline(WriteWaitMs);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    return true;
}

} // namespace

bool LocalLobbyLink::FindWindow(const QString& caption)
{
    QLocalSocket socket;
    const bool found = Connect(socket, caption);
    socket.abort();
    return found;
}

bool LocalLobbyLink::PostMessage(const QString& caption, uint32_t message, int32_t wParam, int32_t lParam)
{
    QLocalSocket socket;
    if (!Connect(socket, caption))
        return false;
    const bool written = WriteRecord(socket, {message, wParam, lParam, WindowMessageRecord::Posted});
    // What was written sits with the receiver already; closing loses none of it.
    socket.abort();
    return written;
}

std::optional<int32_t> LocalLobbyLink::SendMessage(const QString& caption, uint32_t message, int32_t wParam,
                                                   int32_t lParam)
{
    QLocalSocket socket;
    if (!Connect(socket, caption))
        return std::nullopt;
    const QDeadlineTimer deadline(SendTimeoutMs);
    if (!WriteRecord(socket, {message, wParam, lParam, WindowMessageRecord::Sent}))
        return std::nullopt;
    while (socket.bytesAvailable() < WindowReplySize) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            break;
    }
    std::optional<int32_t> result;
    if (socket.bytesAvailable() >= WindowReplySize) {
        char bytes[WindowReplySize];
        if (socket.read(bytes, WindowReplySize) == WindowReplySize)
            result = DecodeWindowReply(bytes);
    }
    socket.abort();
    return result;
}
