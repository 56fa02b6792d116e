#pragma once

#include <QString>
#include <QtGlobal>
#include <QStringList>

#include <optional>

// One program to start and wait for.
struct RunRequest {
    QString program;
    QStringList arguments;
    QStringList environment;  // "NAME=value", the whole environment
    QString stdoutFile;
    QString stderrFile;
    int timeLimitMs = 0;
};

// How one run went, as the parent saw it.
struct RunMeasure {
    qint64 pid = 0;
    bool timedOut = false;  // killed at the time limit
    bool exited = false;    // ended through exit(), not a signal
    int exitStatus = 0;
    int signal = 0;
    double wallMs = 0;      // from just before the start to the exit being collected
    long peakRssKiB = 0;    // the child's own peak resident set
};

// Starts the program with stdin on /dev/null and waits for its end; an
// empty result (with the reason in error) when it could not be started.
std::optional<RunMeasure> RunAndMeasure(const RunRequest& request, QString& error);
