#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// The table-server program as the end-to-end tests start it.

inline QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Ends a program the test started, however the test ends.
class EndsWithTest {
public:
    explicit EndsWithTest(QProcess& process)
        : m_process(process)
    {
    }
    ~EndsWithTest()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    EndsWithTest(const EndsWithTest&) = delete;
    EndsWithTest& operator=(const EndsWithTest&) = delete;

private:
    QProcess& m_process;
};

// Starts table-server at the address with the arguments and a log file;
// its port, or 0.
inline quint16 StartTableServer(QProcess& server, QStringList arguments, const QString& logPath,
                                const QString& address = QStringLiteral("127.0.0.1"))
{
    server.start(QStringLiteral(MJ_TABLE_SERVER_PROGRAM),
                 arguments << QStringLiteral("--log") << logPath << QStringLiteral("--address") << address);
    if (!server.waitForStarted(5000))
        return 0;
    QByteArray announced;
    QDeadlineTimer deadline(10000);
    while (!announced.contains('\n') && server.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        announced += server.readAllStandardOutput();
    if (!announced.startsWith("listening on "))
        return 0;
    return announced.mid(13, announced.indexOf('\n') - 13).toUShort();
}

#ifdef MJ_QUIET_SCRIPT
// A server that takes every connection and sends nothing: for runs that end
// at the program's first frame.
inline quint16 StartQuietTableServer(QProcess& server, const QString& logPath, const QString& address)
{
    return StartTableServer(server, {QStringLiteral("--script"), QStringLiteral(MJ_QUIET_SCRIPT)}, logPath, address);
}
#endif
