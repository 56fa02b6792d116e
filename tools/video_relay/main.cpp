// video-relay: the video server the table clients link their seat videos through.
//   video-relay [--port N] [--address A] [--reduced-rate | --full-rate]
// Prints "listening on PORT" once listening, then its events on stderr. Exit
// status 2 on a bad argument or when the port cannot be had; otherwise it
// runs until killed.

#include "video_relay/video_relay_server.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>

#include <cstdio>

namespace {

constexpr int ExitBadInput = 2;
// The port used when --port is not given; 0 asks the system for any free port, and relay.port()
// then reports the one it chose.
constexpr quint16 DefaultPort = 8888;
constexpr int MaxPort = 65535;

// Prints the message and returns ExitBadInput, so main can end with a single "return
// complain(...)".
int complain(const QString& message)
{
    std::fprintf(stderr, "video-relay: %s\n", qPrintable(message));
    return ExitBadInput;
}

// Flushes after each line so that a process reading the pipe sees "listening on PORT" at once,
// instead of when the stdio buffer fills.
void writeLine(std::FILE* stream, const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Links the table clients' seat videos."));
    parser.addHelpOption();
    // Its default is DefaultPort as text, so value() always yields something to parse, even when
    // the option is absent.
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on (0: any free one)."),
                                        QStringLiteral("N"), QString::number(DefaultPort));
    const QCommandLineOption addressOption(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                                           QStringLiteral("A"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption reducedRateOption(
        QStringLiteral("reduced-rate"), QStringLiteral("Tell linked clients to send at the reduced rate (status 14)."));
    // Once needed for every frame to be sent; now what the relay does anyway.
    const QCommandLineOption fullRateOption(
        QStringLiteral("full-rate"),
        QStringLiteral("Tell linked clients to send every frame (status 15, the default)."));
    parser.addOptions({portOption, addressOption, reducedRateOption, fullRateOption});
    // parse() reports errors instead of exiting, so a bad option also ends with ExitBadInput.
    if (!parser.parse(app.arguments()))
        return complain(parser.errorText());
    // showHelp prints the help text and exits the process with status 0.
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (!parser.positionalArguments().isEmpty())
        return complain(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    // toInt rejects non-numbers such as "abc". "70000" parses but is out of range: both end in
    // complain.
    bool ok = false;
    const int port = parser.value(portOption).toInt(&ok);
    if (!ok || port < 0 || port > MaxPort)
        return complain(QStringLiteral("--port must be a number from 0 to %1, not '%2'")
                            .arg(MaxPort)
                            .arg(parser.value(portOption)));
    // A string that is not an IP address gives a null QHostAddress, so a host name such as
    // "localhost" is rejected.
    const QHostAddress address(parser.value(addressOption));
    if (address.isNull())
        return complain(QStringLiteral("--address must be an IP address, not '%1'").arg(parser.value(addressOption)));

    if (parser.isSet(reducedRateOption) && parser.isSet(fullRateOption))
        return complain(QStringLiteral("give either --reduced-rate or --full-rate"));

    // Full rate unless --reduced-rate is given. --full-rate alters nothing here; it only counts in
    // the conflict check above.
    VideoRelayServer relay(!parser.isSet(reducedRateOption));
    relay.setLog([](const QString& line) { writeLine(stderr, line); });
    if (!relay.listen(address, static_cast<quint16>(port)))
        return complain(QStringLiteral("cannot listen on %1 port %2: %3")
                            .arg(address.toString())
                            .arg(port)
                            .arg(relay.errorString()));
    // Written only after listen succeeded, and on stdout, while every event line goes to stderr.
    writeLine(stdout, QStringLiteral("listening on %1").arg(relay.port()));
    return app.exec();
}
