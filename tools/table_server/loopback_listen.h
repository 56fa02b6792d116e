#pragma once

#include <QString>

#include <functional>

class QTcpServer;
struct TableServerState;

// Listens on 127.0.0.1:port (0: any free port) and tells the owner waiting
// on state how it went; a failure is logged.
bool ListenOnLoopback(QTcpServer& server, quint16 port, TableServerState& state,
                      const std::function<void(const QString&)>& log);
