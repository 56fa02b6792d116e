#pragma once

#include "protocol/frame.h"
#include "table_server/table_script.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class QThread;
struct TableServerState;

struct TableServerOptions {
    // Plays the script again from its top on a connection that arrives when
    // no script run is in progress (the client reconnecting). Without it such
    // connections are only recorded.
    bool replayOnReconnect = false;
    // One line per frame sent or received, connection and script event.
    // Called on the server's thread.
    std::function<void(const QString&)> log;
};

// A game server that plays a table script on the first client connection
// and records every frame any client sends. It runs on a thread
// of its own, so the test thread may block (or the client under test may
// block its UI thread) without stalling the server. The waits and accessors
// may be called from any thread; start and stop belong to the owner's.
//
// A script run ends when it reaches end or its last line, or fails (an expect
// that does not match or times out, a send with no client); one failure ends
// the run. Waits with a negative time-out wait for ever; they block the
// calling thread, so a test whose client lives on that thread polls them
// with 0 between turns of its event loop.
class ScriptedTableServer {
public:
    explicit ScriptedTableServer(TableScript script, TableServerOptions options = {});
    ~ScriptedTableServer();

    ScriptedTableServer(const ScriptedTableServer&) = delete;
    ScriptedTableServer& operator=(const ScriptedTableServer&) = delete;

    // Listens on address, 127.0.0.1 unless given (port 0: any free port);
    // false if it cannot, or when already started.
    bool start(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const;

    // True once a script run has ended, with or without failure, and no
    // other run has begun since.
    bool waitUntilFinished(int timeoutMs);
    // True once at least count frames whose byte 3 is command (any command
    // when negative) have been received.
    bool waitForFrames(int command, int count, int timeoutMs);

    // Every frame received on any connection, in order of arrival.
    std::vector<Frame> receivedFrames() const;
    // One message per failed run, "line N: ...".
    QStringList failures() const;
    // Whether a client connection is open.
    bool connected() const;

    // Closes every connection and the listening socket; the recorded frames
    // and failures stay readable.
    void stop();

private:
    TableScript m_script;
    TableServerOptions m_options;
    std::unique_ptr<TableServerState> m_state;
    std::unique_ptr<QThread> m_thread;
};
