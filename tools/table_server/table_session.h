#pragma once

#include "protocol/frame.h"
#include "table_server/scripted_table_server.h"
#include "table_server/table_script.h"

#include <QByteArray>
#include <QHostAddress>
#include <QSet>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

class QTcpSocket;
struct TableServerState;

// The server's side of ScriptedTableServer, living on the server's thread:
// accepts connections, cuts their streams into frames, and steps the script
// on the connection it plays on. Everything it reports goes through state.
class TableSession {
public:
    TableSession(const TableScript& script, const TableServerOptions& options, TableServerState& state);
    ~TableSession();

    TableSession(const TableSession&) = delete;
    TableSession& operator=(const TableSession&) = delete;

    // Reports the outcome through state as well.
    bool listen(const QHostAddress& address, quint16 port);

private:
    struct ClientLink {
        QTcpSocket* socket = nullptr;
        int number = 0;
        QByteArray partial;
        // Frames not yet taken by an expect, kept until a run claims the link.
        std::deque<Frame> unmatched;
        bool open = true;
        bool closing = false; // the script closed it; nothing more is sent
        bool claimed = false; // a script run has played on it
    };

    enum class Wait { None, Frame, Sleep, Connection };
    enum class Match { Pending, Matched, Failed };

    void onNewConnection();
    void readFrames(ClientLink& link);
    void onDisconnected(ClientLink& link);
    void onTimer();

    void startRunIfIdle();
    void claim(ClientLink& link);
    ClientLink* oldestUnclaimed();
    bool currentCanSend() const;
    void advance();
    Match tryExpect(const ScriptStep& step);
    void beginWait(Wait wait, int ms);
    void endWait();
    void finishRun(const QString& failure);
    void pruneClosedLinks();
    void log(const QString& line) const;

    const TableScript& m_script;
    const TableServerOptions& m_options;
    TableServerState& m_state;
    QTcpServer m_server;
    QTimer m_timer;
    std::vector<std::unique_ptr<ClientLink>> m_links;
    ClientLink* m_current = nullptr; // the link the script plays on
    int m_connectionsSeen = 0;
    bool m_running = false;
    bool m_everRan = false;
    bool m_advancing = false;
    size_t m_next = 0; // index of the step being run
    Wait m_wait = Wait::None;
    QSet<int> m_ignored;
};
