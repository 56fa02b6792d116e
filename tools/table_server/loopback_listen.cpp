/*
 * Does the same as ListenForClients, but always binds the loopback address. It sets listenDone,
 * listening and port under the state's mutex and wakes whoever waits for them.
 */
#include "table_server/loopback_listen.h"

#include "table_server/table_server_state.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpServer>

bool ListenOnLoopback(QTcpServer& server, quint16 port, TableServerState& state,
                      const std::function<void(const QString&)>& log)
{
    const bool ok = server.listen(QHostAddress::LocalHost, port);
    if (!ok)
        log(QStringLiteral("cannot listen on port %1: %2").arg(port).arg(server.errorString()));
    QMutexLocker lock(&state.mutex);
    state.listenDone = true;
    state.listening = ok;
    state.port = ok ? server.serverPort() : 0;
    state.changed.wakeAll();
    return ok;
}
