#pragma once

#include "protocol/frame.h"
#include "table_server/game_table.h"

#include <QHostAddress>
#include <QtGlobal>

#include <memory>
#include <vector>

class QThread;
struct TableServerState;

// A game server that plays GameTable to one client at a time, or with the
// watch option a WatchedTable to its spectators, on a thread of its own like
// ScriptedTableServer; the waits and accessors may be called from any
// thread, start and stop belong to the owner's.
class GameTableServer {
public:
    explicit GameTableServer(GameOptions options);
    ~GameTableServer();

    GameTableServer(const GameTableServer&) = delete;
    GameTableServer& operator=(const GameTableServer&) = delete;

    // As ScriptedTableServer::start.
    bool start(quint16 port = 0, const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const;

    // True once at least count frames whose byte 3 is command have been
    // received (negative time-out: for ever). On a watched table the
    // received and the sent frames are those of every spectator together.
    bool waitForFrames(int command, int count, int timeoutMs);
    std::vector<Frame> receivedFrames() const;
    std::vector<Frame> sentFrames() const;
    // True once a client that played has gone.
    bool waitUntilClientLeft(int timeoutMs);

    void stop();

private:
    GameOptions m_options;
    std::unique_ptr<TableServerState> m_state;
    std::unique_ptr<QThread> m_thread;
};
