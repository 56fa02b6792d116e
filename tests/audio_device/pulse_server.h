#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A PulseAudio server of the test's own, with one null sink as its output,
// reached through a socket in a temporary folder. It runs as root too, and
// ends with the object.
class PulseServer {
public:
    ~PulseServer();

    // Starts it and waits until it answers; on failure error says why.
    bool start(QString& error);
    // The environment of a client of this server only.
    QProcessEnvironment clientEnvironment() const;
    // What pactl says about the server.
    QString pactl(const QStringList& arguments) const;

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
};
