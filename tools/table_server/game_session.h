#pragma once

#include "table_server/game_table.h"

#include <QByteArray>
#include <QTcpServer>

#include <memory>

class QTcpSocket;
struct TableServerState;

// The socket side of a game, living on the server's thread: one client at a
// time plays a fresh game from the same seed; a second client is turned away.
class GameSession {
public:
    GameSession(const GameOptions& options, TableServerState& state);
    ~GameSession();

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reports the outcome through state as well.
    bool listen(quint16 port);

private:
    void onNewConnection();
    void readFrames();
    void onDisconnected();
    void log(const QString& line) const;

    const GameOptions& m_options;
    TableServerState& m_state;
    QTcpServer m_server;
    QTcpSocket* m_socket = nullptr;
    QByteArray m_partial;
    std::unique_ptr<GameTable> m_table;
    int m_connectionsSeen = 0;
};
