#pragma once

#include "platform/window_listener.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class QByteArray;
class QLocalServer;
class QLocalSocket;

// The name under which a window with this caption can be reached: "mjwin-"
// and the lower-case hex of the caption's UTF-8 bytes, in the temporary folder.
QString WindowEndpointName(const QString& caption);

// One message as it travels between windows.
struct WindowMessageRecord {
    static constexpr uint32_t Posted = 0;
    static constexpr uint32_t Sent = 1;

    uint32_t message = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
    // Posted or Sent; anything else a peer writes counts as posted.
    uint32_t flags = Posted;
};

constexpr int WindowRecordSize = 16;
constexpr int WindowReplySize = 4;

QByteArray EncodeWindowRecord(const WindowMessageRecord& record);
// Reads WindowRecordSize bytes.
WindowMessageRecord DecodeWindowRecord(const char* bytes);
QByteArray EncodeWindowReply(int32_t result);
// Reads WindowReplySize bytes.
int32_t DecodeWindowReply(const char* bytes);

// A top-level window as other programs see it: found by its caption, it
// receives 16-byte message records (little-endian uint32 message, int32
// wParam, int32 lParam, uint32 flags). A posted record (flags 0) gets no
// answer; a sent one (flags 1) gets the handler's int32 result back.
class WindowMessageServer : public QObject, public WindowListener {
    Q_OBJECT
public:
    using Handler = WindowListener::Handler;

    // Connections open at once; one more is hung up on at once. A lobby opens
    // one per message and closes it when done: more than this open together
    // is a peer gone wrong, and it must not use up our descriptors.
    static constexpr int MaxConnections = 16;

    explicit WindowMessageServer(Handler handler, QObject* parent = nullptr);
    ~WindowMessageServer() override;

    // Starts answering under the caption, taking over a name left behind by a
    // program that died; false when it cannot listen, or when a live window
    // already answers under that caption. Should the listener stop on its own,
    // it listens there again, until Close() or the next Listen().
    bool Listen(const QString& caption) override;
    // Stops listening and drops open connections, with what they had not yet
    // delivered.
    void Close();
    QString caption() const { return m_caption; }
    // True while the handler runs for a sent record, whose sender waits.
    bool InSendMessage() const { return m_inSend; }

private:
    enum class ListenOutcome { Listening, Taken, Failed };

    // Taken: a live window answers under the caption.
    ListenOutcome ListenUnder(const QString& caption);
    void KeepListening();
    int OpenConnections() const;
    void AcceptConnections();
    void ReadRecords(QLocalSocket* socket);

    Handler m_handler;
    std::unique_ptr<QLocalServer> m_server;
    // The caption answered under, kept while the listener is started again.
    QString m_caption;
    QMetaObject::Connection m_keepListening;
    // Connections whose records are being handled; a handler that runs the
    // event loop must not see the next record of its own connection first.
    QSet<QLocalSocket*> m_reading;
    // Counts Close() calls, so that a connection's reading loop knows its
    // records were dropped while a handler ran.
    int m_closes = 0;
    bool m_inSend = false;
};

// Windows that listen with a WindowMessageServer each.
class WindowMessageServers : public WindowListenerFactory {
public:
    std::unique_ptr<WindowListener> CreateWindowListener(WindowListener::Handler handler) override;
};
