/*
 * Binds the server to the given address and port, then publishes the outcome into the shared state
 * under its mutex. The wake on changed releases an owner that is blocked waiting for listenDone.
 */
#include "table_server/listen_for_clients.h"

#include "table_server/table_server_state.h"

#include <QMutexLocker>
#include <QTcpServer>

bool ListenForClients(QTcpServer& server, const QHostAddress& address, quint16 port, TableServerState& state,
                      const std::function<void(const QString&)>& log)
{
    const bool ok = server.listen(address, port);
    if (!ok)
        log(QStringLiteral("cannot listen on %1 port %2: %3")
                .arg(address.toString())
                .arg(port)
                .arg(server.errorString()));
    QMutexLocker lock(&state.mutex);
    state.listenDone = true;
    state.listening = ok;
    // When port 0 was asked for, serverPort() gives the port actually bound. A failure reports
    // port 0.
    state.port = ok ? server.serverPort() : 0;
    state.changed.wakeAll();
    return ok;
}
