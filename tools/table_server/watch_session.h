#pragma once

#include "table_server/watched_table.h"

#include <QByteArray>
#include <QHostAddress>
#include <QTcpServer>
#include <QTimer>

#include <map>

class QTcpSocket;
struct TableServerState;

// The socket side of a watched table, living on the server's thread: every
// client that logs in is a spectator, and a timer steps the table on.
class WatchSession {
public:
    WatchSession(const GameOptions& options, TableServerState& state);
    ~WatchSession();

    WatchSession(const WatchSession&) = delete;
    WatchSession& operator=(const WatchSession&) = delete;

    // Reports the outcome through state as well.
    bool listen(const QHostAddress& address, quint16 port);

private:
    struct Spectator {
        QTcpSocket* socket = nullptr;
        QByteArray partial;
        bool loggedIn = false;
    };

    void onNewConnection();
    void readFrames(int id);
    void onFrame(int id, const Frame& frame);
    void onDisconnected(int id);
    void stepTable();
    void send(int id, const Frame& frame);
    void log(const QString& line) const;

    const GameOptions& m_options;
    TableServerState& m_state;
    QTcpServer m_server;
    QTimer m_timer;
    WatchedTable m_table;
    std::map<int, Spectator> m_spectators;
    int m_connectionsSeen = 0;
};
