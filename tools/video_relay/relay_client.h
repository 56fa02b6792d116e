#pragma once

#include "platform/relay_message_reader.h"

#include <QByteArray>
#include <QHostAddress>
#include <QSet>
#include <QTimer>

class QTcpSocket;

// One connection to the relay and the user logged in on it.
struct RelayClient {
    QTcpSocket* socket = nullptr;
    RelayMessageReader reader;
    // Kept apart: the socket forgets it once closed.
    QHostAddress address;
    // Empty until a login.
    QByteArray name;
    // The name of the last logout, for the log.
    QByteArray formerName;
    // Runs while the connection is not logged in; its end closes it.
    QTimer loginTimer;
    // The users this one asked for, linked or not yet.
    QSet<QByteArray> requested;
    // The users linked with this one; each is also in requested.
    QSet<QByteArray> linked;
    // Dropped: its socket is closing and nothing more is read or sent.
    bool gone = false;

    bool loggedIn() const { return !name.isEmpty(); }
};
