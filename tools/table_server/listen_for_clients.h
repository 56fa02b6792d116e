#pragma once

#include <QHostAddress>
#include <QString>

#include <functional>

class QTcpServer;
struct TableServerState;

// Listens on address:port (0: any free port) and tells the owner waiting on
// state how it went; a failure is logged.
bool ListenForClients(QTcpServer& server, const QHostAddress& address, quint16 port, TableServerState& state,
                      const std::function<void(const QString&)>& log);
