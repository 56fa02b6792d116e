// table-server: plays a table script, or a game, to a client.
//   table-server --script FILE [--address A] [--port N] [--log FILE] [--exit-at-end] [--replay]
//   table-server --game [--seed N] [--turn-seconds N] [--pao] [--special-kongs] [--address A] [--port N] [--log FILE]
//                [--player-name NAME] [--phrases FILE | --quiet-robots] [--props | --watch [--move-ms N] [--join-after N]]
//                [--players N]
// Prints "listening on PORT" once listening. Exit status: 0 when the script
// ended without failure (with --exit-at-end), 1 on a script failure, 2 on a
// bad script or argument or when the port cannot be had. A game runs until killed.

#include "table_server/game_table_server.h"
#include "table_server/robot_chat.h"
#include "table_server/scripted_table_server.h"
#include "table_server/table_script.h"

#include "protocol/gbk_codec.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The exit statuses of the usage text above; main and runGame return them straight to the shell.
constexpr int ExitPassed = 0;
constexpr int ExitScriptFailed = 1;
constexpr int ExitBadInput = 2;
// The whole quint16 range, so the later static_cast of a checked port to quint16 cannot wrap.
constexpr int MaxPort = 65535;
constexpr int MaxTurnSeconds = 255; // one byte of the offer frame
// Upper bounds that numberOption enforces. MaxMoveMs is one minute.
constexpr int MaxMoveMs = 60000;
constexpr int MaxJoinAfter = 136;
// The name field of the player-information block holds 32 bytes; one stays 0.
constexpr int MaxPlayerNameBytes = 31;
// The build installs the players' phrase file beside the programs.
constexpr const char* PhraseFileName = "chat.ini";

// The server's thread and main() write lines to the same place.
class LogWriter {
public:
    // Truncate makes each run start an empty log. There is no lock here because main opens the
    // file before any server thread exists.
    bool openFile(const QString& path, QString& error)
    {
        m_file.setFileName(path);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return true;
        error = QStringLiteral("%1: %2").arg(path, m_file.errorString());
        return false;
    }

    void write(const QString& line)
    {
        QMutexLocker lock(&m_mutex);
        // The line and its newline go out as one write under the mutex, so lines from the server
        // thread and from main never interleave.
        const QByteArray bytes = line.toUtf8() + '\n';
        if (m_file.isOpen()) {
            m_file.write(bytes);
            // Flushing after every line keeps the log readable while the server runs, and keeps it
            // whole if the process is killed.
            m_file.flush();
        } else {
            // Without a log file, log lines share stdout with the announced port line.
            writeTo(stdout, bytes);
        }
    }

    // Goes to stdout whatever the log is, since whoever started us reads the port there.
    void announce(const QString& line)
    {
        QMutexLocker lock(&m_mutex);
        writeTo(stdout, line.toUtf8() + '\n');
    }

private:
    // The write uses the byte count rather than treating the bytes as a C string, and it flushes
    // at once so a reader of the pipe sees each line as it is written.
    static void writeTo(std::FILE* stream, const QByteArray& bytes)
    {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
        std::fflush(stream);
    }

    QMutex m_mutex;
    QFile m_file;
};

// Complaints go to stderr, which keeps stdout for the port line and the log.
void complain(const QString& message)
{
    std::fprintf(stderr, "table-server: %s\n", qPrintable(message));
}

// A whole number from lowest to highest, or a complaint naming the option.
std::optional<int> numberOption(const QCommandLineParser& parser, const QString& name, int lowest, int highest)
{
    bool ok = false;
    // toInt fails on empty text, non-numbers and values beyond int. For example, --move-ms 70000
    // parses, but it is above 60000, so the complaint quotes '70000'.
    const int value = parser.value(name).toInt(&ok);
    if (ok && value >= lowest && value <= highest)
        return value;
    complain(QStringLiteral("--%1 must be a number from %2 to %3, not '%4'")
                 .arg(name)
                 .arg(lowest)
                 .arg(highest)
                 .arg(parser.value(name)));
    return std::nullopt;
}

// The phrase file the opponents' quick phrases come from: the one given, or
// the one beside the program; nothing when they are to keep quiet.
std::optional<QString> phraseFile(const QCommandLineParser& parser)
{
    // quiet-robots takes precedence here; main has already rejected it given together with
    // --phrases.
    if (parser.isSet(QStringLiteral("quiet-robots")))
        return std::nullopt;
    if (parser.isSet(QStringLiteral("phrases")))
        return parser.value(QStringLiteral("phrases"));
    // The default is resolved against the program's directory, not the working directory. It may
    // not exist, and ReadVoicePhrases then gives no phrases.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(PhraseFileName));
}

int runGame(QCoreApplication& app, const QCommandLineParser& parser, const QCommandLineOption& seedOption,
            const QCommandLineOption& turnOption, const QHostAddress& address, quint16 port, const QString& logPath)
{
    bool seedOk = false;
    // toUInt takes the whole unsigned range, which the message spells out. The option's default is
    // 1.
    const uint seed = parser.value(seedOption).toUInt(&seedOk);
    if (!seedOk) {
        complain(QStringLiteral("--seed must be a number from 0 to 4294967295, not '%1'")
                     .arg(parser.value(seedOption)));
        return ExitBadInput;
    }
    bool turnOk = false;
    const int turnSeconds = parser.value(turnOption).toInt(&turnOk);
    // A value of 0 is rejected, and the upper bound fits the single byte of the offer frame.
    if (!turnOk || turnSeconds < 1 || turnSeconds > MaxTurnSeconds) {
        complain(QStringLiteral("--turn-seconds must be a number from 1 to %1, not '%2'")
                     .arg(MaxTurnSeconds)
                     .arg(parser.value(turnOption)));
        return ExitBadInput;
    }
    // The three options are all parsed before any return, so each bad one gets its own complaint
    // in the same run. Their defaults (1000, 0, 1) always pass.
    const std::optional<int> moveMs = numberOption(parser, QStringLiteral("move-ms"), 0, MaxMoveMs);
    const std::optional<int> joinAfter = numberOption(parser, QStringLiteral("join-after"), 0, MaxJoinAfter);
    const std::optional<int> players = numberOption(parser, QStringLiteral("players"), 1, GameTable::MaxPlayers);
    if (!moveMs || !joinAfter || !players)
        return ExitBadInput;
    // The writer is shared because the log lambda captures a copy of the pointer, and the server
    // holds that lambda for its thread's lifetime.
    auto writer = std::make_shared<LogWriter>();
    QString error;
    // An empty logPath means the log goes to stdout.
    if (!logPath.isEmpty() && !writer->openFile(logPath, error)) {
        complain(error);
        return ExitBadInput;
    }
    GameOptions options;
    options.seed = seed;
    options.turnSeconds = turnSeconds;
    options.paoPrompt = parser.isSet(QStringLiteral("pao"));
    options.specialTileKongs = parser.isSet(QStringLiteral("special-kongs"));
    options.watch = parser.isSet(QStringLiteral("watch"));
    options.props = parser.isSet(QStringLiteral("props"));
    options.moveMs = *moveMs;
    options.joinAfterDiscards = *joinAfter;
    options.players = *players;
    options.playerName = parser.value(QStringLiteral("player-name"));
    // A name passes only when it is non-empty, fits 31 GBK bytes, and decodes back to the same
    // text; the round trip rejects characters GBK cannot hold. For example, 15 Chinese characters
    // take 30 bytes and pass, while 16 take 32 and fail. The check runs only when the option is
    // given.
    const QByteArray nameBytes = gbk::encode(options.playerName);
    if (parser.isSet(QStringLiteral("player-name"))
        && (nameBytes.isEmpty() || nameBytes.size() > MaxPlayerNameBytes
            || gbk::decode(nameBytes) != options.playerName)) {
        complain(QStringLiteral("--player-name must be 1 to %1 bytes of GBK text, not '%2'")
                     .arg(MaxPlayerNameBytes)
                     .arg(options.playerName));
        return ExitBadInput;
    }
    const std::optional<QString> phrases = phraseFile(parser);
    // Only a phrase file named on the command line has to exist. A missing default file falls
    // through to silent robots.
    if (phrases && parser.isSet(QStringLiteral("phrases")) && !QFileInfo(*phrases).isFile()) {
        complain(QStringLiteral("no phrase file %1").arg(*phrases));
        return ExitBadInput;
    }
    if (phrases)
        options.robotPhrases = robot_chat::ReadVoicePhrases(*phrases);
    // These calls run on the server's thread; the writer's mutex orders them against main's
    // announce.
    options.log = [writer](const QString& line) { writer->write(line); };
    GameTableServer server(options);
    if (!server.start(port, address)) {
        complain(QStringLiteral("cannot listen on %1 port %2").arg(address.toString()).arg(port));
        return ExitBadInput;
    }
    // Whoever started us reads the port from the first line.
    writer->announce(QStringLiteral("listening on %1").arg(server.port()));
    // This goes after the announce so that the port stays the first line. The phrase count
    // includes empty entries.
    if (!phrases)
        writer->write(QStringLiteral("robots: quiet"));
    else if (options.robotPhrases.isEmpty())
        writer->write(QStringLiteral("robots: no phrases in %1, they say nothing").arg(*phrases));
    else
        writer->write(QStringLiteral("robots: %1 phrases from %2").arg(options.robotPhrases.size()).arg(*phrases));
    // Blocks in the event loop while the server keeps running on its own thread.
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // The application object is created before anything else, because phraseFile asks it for the
    // program's directory.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays a table script, or a game, to a client."));
    // Help is checked after parse() rather than through process(), so the text goes to stdout and
    // the exit status is ExitPassed.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption scriptOption(QStringLiteral("script"), QStringLiteral("The table script to play."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption addressOption(QStringLiteral("address"), QStringLiteral("Address to listen on."),
                                           QStringLiteral("A"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free port)."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption logOption(QStringLiteral("log"),
                                       QStringLiteral("Write the frame log to FILE instead of stdout."),
                                       QStringLiteral("FILE"));
    const QCommandLineOption exitOption(QStringLiteral("exit-at-end"),
                                        QStringLiteral("Exit with 0 once the script has ended."));
    const QCommandLineOption replayOption(QStringLiteral("replay"),
                                          QStringLiteral("Play the script again to a client that reconnects."));
    const QCommandLineOption gameOption(QStringLiteral("game"),
                                        QStringLiteral("Play a game of shuffled tiles instead of a script."));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the game's shuffles."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption turnOption(QStringLiteral("turn-seconds"),
                                        QStringLiteral("The player's turn countdown in the game (1..255)."),
                                        QStringLiteral("N"), QStringLiteral("15"));
    const QCommandLineOption paoOption(QStringLiteral("pao"),
                                       QStringLiteral("Ask the 跑 question before each hand's deal in the game."));
    const QCommandLineOption specialKongOption(
        QStringLiteral("special-kongs"),
        QStringLiteral("Offer the red dragon and the wild tile as one-tile kongs in the game."));
    const QCommandLineOption watchOption(
        QStringLiteral("watch"),
        QStringLiteral("The game's own player takes seat bit 4 and every client is a spectator watching it."));
    const QCommandLineOption moveOption(QStringLiteral("move-ms"),
                                        QStringLiteral("A watched game's pause after each move, in ms."),
                                        QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption joinOption(
        QStringLiteral("join-after"),
        QStringLiteral("The first spectator sees the first hand only after N discards, from a snapshot."),
        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption phrasesOption(
        QStringLiteral("phrases"),
        QStringLiteral("The phrase file (GBK) the opponents' quick phrases come from; at first chat.ini beside "
                       "the program, and without it they say nothing."),
        QStringLiteral("FILE"));
    const QCommandLineOption playerNameOption(
        QStringLiteral("player-name"),
        QStringLiteral("The player's name at the game's table (at first that of the account player1)."),
        QStringLiteral("NAME"));
    const QCommandLineOption propsOption(
        QStringLiteral("props"),
        QStringLiteral("Send each seat's coins and prop won (command 46) before every hand's results in the game."));
    const QCommandLineOption playersOption(
        QStringLiteral("players"),
        QStringLiteral("How many clients play the game's table (1..4), taking seat bits 4, 8, 1 and 2 as they come; "
                       "the opponents play the other seats."),
        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption quietOption(QStringLiteral("quiet-robots"),
                                         QStringLiteral("The opponents say no quick phrases."));
    parser.addOptions({scriptOption, addressOption, portOption, logOption, exitOption, replayOption, gameOption,
                       seedOption, turnOption, paoOption, specialKongOption, watchOption, moveOption, joinOption,
                       phrasesOption, quietOption, playerNameOption, propsOption, playersOption});

    // parse() fails on an unknown option or a missing value, which exits with status 2.
    if (!parser.parse(app.arguments())) {
        complain(parser.errorText());
        return ExitBadInput;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return ExitPassed;
    }
    if (!parser.positionalArguments().isEmpty()) {
        complain(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
        return ExitBadInput;
    }
    // Equal answers mean both modes were given, or neither.
    if (parser.isSet(scriptOption) == parser.isSet(gameOption)) {
        complain(QStringLiteral("give either --script FILE or --game"));
        return ExitBadInput;
    }
    // These checks look at isSet, not at values, so the defaults of --move-ms and --join-after
    // never trip them.
    if (!parser.isSet(watchOption) && (parser.isSet(moveOption) || parser.isSet(joinOption))) {
        complain(QStringLiteral("--move-ms and --join-after go with --watch"));
        return ExitBadInput;
    }
    if (!parser.isSet(gameOption)
        && (parser.isSet(phrasesOption) || parser.isSet(quietOption) || parser.isSet(playerNameOption))) {
        complain(QStringLiteral("--player-name, --phrases and --quiet-robots go with --game"));
        return ExitBadInput;
    }
    if (parser.isSet(phrasesOption) && parser.isSet(quietOption)) {
        complain(QStringLiteral("give either --phrases FILE or --quiet-robots"));
        return ExitBadInput;
    }
    if (parser.isSet(watchOption) && !parser.isSet(gameOption)) {
        complain(QStringLiteral("--watch goes with --game"));
        return ExitBadInput;
    }
    // A watched table's clients are all spectators, so a player count has no meaning there.
    if (parser.isSet(playersOption) && (!parser.isSet(gameOption) || parser.isSet(watchOption))) {
        complain(QStringLiteral("--players goes with --game, not with --watch"));
        return ExitBadInput;
    }
    // A spectator's client has no props plug-in to give the rewards to.
    if (parser.isSet(propsOption) && (!parser.isSet(gameOption) || parser.isSet(watchOption))) {
        complain(QStringLiteral("--props goes with --game, not with --watch"));
        return ExitBadInput;
    }
    // The port is read as an int first, so that negative or too-large text is rejected before the
    // cast to quint16.
    bool portOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    if (!portOk || port < 0 || port > MaxPort) {
        complain(QStringLiteral("--port must be a number from 0 to %1, not '%2'")
                     .arg(MaxPort)
                     .arg(parser.value(portOption)));
        return ExitBadInput;
    }
    // The string constructor gives a null address for anything that is not a literal IPv4 or IPv6
    // address; host names are not resolved.
    const QHostAddress address(parser.value(addressOption));
    if (address.isNull()) {
        complain(QStringLiteral("--address must be an IP address, not '%1'").arg(parser.value(addressOption)));
        return ExitBadInput;
    }

    // A game sets up its own log. An empty string stands for stdout.
    if (parser.isSet(gameOption))
        return runGame(app, parser, seedOption, turnOption, address, static_cast<quint16>(port),
                       parser.isSet(logOption) ? parser.value(logOption) : QString());

    QString error;
    // The script is loaded before the log file is opened, so a bad script is reported without
    // creating or truncating that file.
    std::optional<TableScript> script = loadTableScript(parser.value(scriptOption), error);
    if (!script) {
        complain(error);
        return ExitBadInput;
    }
    auto writer = std::make_shared<LogWriter>();
    if (parser.isSet(logOption) && !writer->openFile(parser.value(logOption), error)) {
        complain(error);
        return ExitBadInput;
    }

    TableServerOptions options;
    options.replayOnReconnect = parser.isSet(replayOption);
    options.log = [writer](const QString& line) { writer->write(line); };
    // The loaded script is moved into the server, which keeps it for as long as its thread runs.
    ScriptedTableServer server(std::move(*script), options);
    if (!server.start(static_cast<quint16>(port), address)) {
        complain(QStringLiteral("cannot listen on %1 port %2").arg(address.toString()).arg(port));
        return ExitBadInput;
    }
    writer->announce(QStringLiteral("listening on %1").arg(server.port()));

    // A timeout of -1 waits until a script run has ended with no other run in progress.
    server.waitUntilFinished(-1);
    const QStringList failures = server.failures();
    for (const QString& failure : failures)
        complain(failure);
    // Any failure gives status 1, whether or not --exit-at-end is set.
    if (!failures.isEmpty())
        return ExitScriptFailed;
    // Without --exit-at-end, the process keeps running after a passing run.
    if (parser.isSet(exitOption))
        return ExitPassed;
    // Keep recording (and, with --replay, serving) until killed.
    return app.exec();
}
