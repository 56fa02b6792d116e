#pragma once

#include "protocol/frame.h"

#include <QMutex>
#include <QStringList>
#include <QWaitCondition>
#include <QtGlobal>

#include <vector>

// What the server's thread reports and the owner's thread reads. Every
// member is guarded by mutex; changed is signalled on every change.
struct TableServerState {
    mutable QMutex mutex;
    QWaitCondition changed;

    bool listenDone = false; // listen() has been tried, successfully or not
    bool listening = false;
    quint16 port = 0;

    std::vector<Frame> frames;
    // What a game session sent, in order (a script's sends are in its log).
    std::vector<Frame> sent;
    QStringList failures;
    int openConnections = 0;
    bool runInProgress = false;
    int runsEnded = 0;
};
