#pragma once

#include "table_server/game_table.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>

#include <memory>
#include <vector>

class QTcpSocket;
struct TableServerState;

// The socket side of a game, living on the server's thread: the clients
// that connect take the players' seats in the order they come, up to the
// game's number of players; more are turned away while a game runs. When
// the last one has gone, the next client plays a fresh game from the same
// seed; one leaving before that leaves its seat to the opponents.
class GameSession {
public:
    GameSession(const GameOptions& options, TableServerState& state);
    ~GameSession();

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Reports the outcome through state as well.
    bool listen(const QHostAddress& address, quint16 port);

private:
    struct Client {
        QTcpSocket* socket = nullptr;
        int seatIndex = GameTable::PlayerIndex;
        QByteArray partial;
    };

    void onNewConnection();
    void readFrames(QTcpSocket* socket);
    void onDisconnected(QTcpSocket* socket);
    void deliver(const std::vector<GameTable::Addressed>& frames);
    bool sendTo(Client& client, const Frame& frame);
    Client* clientOf(const QTcpSocket* socket);
    // The first players' seat no client holds, or none.
    int freeSeat() const;
    void log(const QString& line) const;

    const GameOptions& m_options;
    TableServerState& m_state;
    QTcpServer m_server;
    std::vector<Client> m_clients;
    std::unique_ptr<GameTable> m_table;
    // Seats once held in the running game stay the opponents' when emptied.
    std::vector<int> m_seatsTaken;
    int m_connectionsSeen = 0;
};
