#include "e2e/client_end_to_end.h"
#include "e2e/table_server_process.h"
#include "e2e/virtual_display.h"

#include "protocol/frame.h"
#include "protocol/frame_codec.h"
#include "protocol/frame_writer.h"
#include "protocol/gbk_codec.h"
#include "table_server/frame_dump.h"
#include "table_server/game_table.h"
#include "table_server/robot_chat.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// Places on the table at full size, the window at the screen's corner: the
// middle of the chat box, of the left player's avatar and of the word that
// opens the voice phrases.
const QPoint ChatBox(312 + 250 / 2, 732 + 33 / 2);
const QPoint LeftAvatar(7 + 70 / 2, 15 + 62 / 2);
const QPoint VoicePhrasesWord(640 + 57 / 2, 659 + 13 / 2);
// The phrase window's size, and where in it the first line of its voice
// phrase list lies.
const QSize PhraseWindowSize(320, 180);
const QPoint FirstPhraseLine(60, 34);

// The flood gate lets one line through in 800 ms.
constexpr int ChatGateMs = 900;
constexpr int LineWaitMs = 10000;

QString ProgramFolder()
{
    return QFileInfo(QStringLiteral(MJ_TABLE_SERVER_PROGRAM)).absolutePath();
}

// The frame a log line of describeFrame tells: the header fields by name,
// the other nonzero bytes as "@OFFSET hex ...".
std::optional<Frame> FrameOfLogLine(const QString& described)
{
    const QStringList words = described.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    FrameWriter frame;
    bool ok = true;
    const auto number = [&](qsizetype at, int base = 10) {
        bool read = false;
        const int value = at < words.size() ? words[at].toInt(&read, base) : 0;
        ok = ok && read;
        return value;
    };
    for (qsizetype k = 0; k < words.size() && ok; ++k) {
        const QString& word = words[k];
        if (word == u"cmd"_s) {
            frame.command(static_cast<int16_t>(number(++k)));
        } else if (word == u"reserved"_s) {
            frame.reserved(static_cast<uint8_t>(number(++k)));
        } else if (word == u"seat"_s) {
            frame.seat(static_cast<uint8_t>(number(++k)));
        } else if (word == u"count"_s) {
            frame.count(static_cast<uint8_t>(number(++k)));
        } else if (word == u"v"_s) {
            for (int index = 0; index < 4; ++index)
                frame.value(index, static_cast<int16_t>(number(++k)));
        } else if (word == u"stamp"_s) {
            const int high = number(++k, 16);
            const int low = number(++k, 16);
            frame.stamp({static_cast<uint8_t>(high), static_cast<uint8_t>(low)});
        } else if (word.startsWith(QLatin1Char('@'))) {
            int offset = word.mid(1).toInt(&ok);
            while (ok && k + 1 < words.size() && !words[k + 1].startsWith(QLatin1Char('@')) && offset < FrameSize)
                frame.byte(offset++, static_cast<uint8_t>(number(++k, 16)));
        } else {
            ok = false;
        }
    }
    if (!ok)
        return std::nullopt;
    return frame.frame();
}

// A line as the client sends it: its own seat bit, the kind, a whisper's
// target and a phrase's number, the text in GBK and zeros to byte 259, the
// session stamp of the frame it is compared with.
Frame ClientLine(int16_t kind, int16_t whisperSeat, int16_t phrase, const QString& text, const Frame& stampFrom)
{
    return FrameWriter()
        .command(CmdChat)
        .seat(4)
        .value(0, kind)
        .value(1, whisperSeat)
        .value(3, phrase)
        .text(16, text)
        .stamp({stampFrom[FrameStamp], stampFrom[FrameStamp + 1]})
        .frame();
}

// The frames of command 19 the server's log says it received.
std::vector<Frame> ReceivedChat(const QString& logPath)
{
    std::vector<Frame> frames;
    for (const QString& line : ReadLines(logPath)) {
        if (!line.startsWith(u"recv cmd 19 "_s))
            continue;
        if (const std::optional<Frame> frame = FrameOfLogLine(line.mid(5)))
            frames.push_back(*frame);
    }
    return frames;
}

// Plays hands against the program over a socket, the same moves into an
// in-process game: passes every claim and discards the newest tile. Every
// frame the program sends must be the one that game sends; what was sent.
std::vector<Frame> PlayMirrored(quint16 port, GameTable& mirror, int hands, const std::vector<Frame>& saidFirst = {})
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000)) {
        ADD_FAILURE() << "cannot connect";
        return {};
    }
    std::vector<Frame> sent;
    const auto exchange = [&](const Frame& move) {
        const std::vector<Frame> expected = mirror.onClientFrame(move);
        socket.write(reinterpret_cast<const char*>(move.data()), FrameSize);
        socket.flush();
        const qint64 wanted = static_cast<qint64>(expected.size()) * FrameSize;
        QByteArray received;
        QDeadlineTimer deadline(10000);
        while (received.size() < wanted && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            received += socket.read(wanted - received.size());
        if (received.size() != wanted) {
            ADD_FAILURE() << received.size() << " bytes, expected " << wanted << " after "
                          << describeFrame(move).toStdString();
            return false;
        }
        for (size_t k = 0; k < expected.size(); ++k) {
            Frame frame;
            std::copy_n(received.constData() + static_cast<qsizetype>(k) * FrameSize, FrameSize,
                        reinterpret_cast<char*>(frame.data()));
            EXPECT_EQ(describeFrame(frame), describeFrame(expected[k])) << "frame " << sent.size();
            sent.push_back(frame);
        }
        return true;
    };
    if (!exchange(BuildLoginFrame(u"player1", u"secret").value()))
        return sent;
    for (const Frame& line : saidFirst) {
        if (!exchange(line))
            return sent;
    }
    for (int moves = 0; moves < 1000; ++moves) {
        Frame move;
        switch (mirror.phase()) {
        case GameTable::Phase::Discard: {
            const TileCode tile = mirror.concealed(GameTable::PlayerIndex).back();
            move = FrameWriter().command(CmdDiscard).seat(4).value(3, static_cast<int16_t>(DiscardTileFlag | tile)).frame();
            break;
        }
        case GameTable::Phase::Claim:
            move = FrameWriter().command(CmdOperation).seat(4).value(0, 1).frame();
            break;
        case GameTable::Phase::Ready:
            if (mirror.handNumber() >= hands)
                return sent;
            move = FrameWriter().command(CmdContinue).seat(4).value(3, 1).frame();
            break;
        default:
            return sent;
        }
        if (!exchange(move))
            return sent;
    }
    return sent;
}

std::vector<Frame> ChatOf(const std::vector<Frame>& frames)
{
    std::vector<Frame> chat;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(chat),
                 [](const Frame& frame) { return frame[FrameCommandLow] == CmdChat; });
    return chat;
}

// The program's opponents say the phrases of the chat.ini the build put
// beside it, or of the file given, or nothing when told to keep quiet; the
// game is the in-process one of the same seed, a line the player sends
// comes back to it, and the name given is the player's at the table.
TEST(TableServerProgram, TheOpponentsSayThePhrasesOfThePhraseFileAndAPlayersLineComesBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString logPath = QDir(folder.path()).filePath(u"table-server.log"_s);
    const Frame line = FrameWriter().command(CmdChat).seat(4).text(16, u"player1说道: 你好"_s).stamp({1, 2}).frame();
    {
        QProcess server;
        const EndsWithTest ends(server);
        const quint16 port = StartTableServer(server, {u"--game"_s, u"--seed"_s, u"9"_s}, logPath);
        ASSERT_NE(port, 0);
        GameOptions options;
        options.seed = 9;
        options.robotPhrases = robot_chat::ReadVoicePhrases(QDir(ProgramFolder()).filePath(u"chat.ini"_s));
        ASSERT_EQ(options.robotPhrases.size(), 10);
        GameTable mirror(options);
        const std::vector<Frame> chat = ChatOf(PlayMirrored(port, mirror, 2, {line}));
        ASSERT_GE(chat.size(), 2u);
        EXPECT_EQ(chat.front(), line) << "the player's line back as it was sent";
        const QStringList log = ReadLines(logPath);
        EXPECT_TRUE(log.contains(u"recv "_s + describeFrame(line)));
        EXPECT_EQ(ReceivedChat(logPath), std::vector<Frame>{line}) << "the log line tells every byte";
        EXPECT_TRUE(log.contains(u"send "_s + describeFrame(line)));
        EXPECT_EQ(log.filter(u"robots: 10 phrases from "_s).size(), 1) << log.mid(0, 3).join('\n').toStdString();
    }
    {
        QProcess server;
        const EndsWithTest ends(server);
        const quint16 port = StartTableServer(server, {u"--game"_s, u"--seed"_s, u"9"_s, u"--quiet-robots"_s}, logPath);
        ASSERT_NE(port, 0);
        GameOptions options;
        options.seed = 9;
        GameTable mirror(options);
        const std::vector<Frame> sent = PlayMirrored(port, mirror, 2);
        EXPECT_GT(sent.size(), 200u);
        EXPECT_TRUE(ChatOf(sent).empty());
    }
    {
        const QString phraseFile = QDir(folder.path()).filePath(u"chat.ini"_s);
        QFile file(phraseFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gbk::encode(u"[Phrase1]\nnum=2\n2=一路顺风\n"_s));
        file.close();
        QProcess server;
        const EndsWithTest ends(server);
        const quint16 port = StartTableServer(
            server, {u"--game"_s, u"--seed"_s, u"9"_s, u"--phrases"_s, phraseFile, u"--player-name"_s, u"张三"_s},
            logPath);
        ASSERT_NE(port, 0);
        GameOptions options;
        options.seed = 9;
        options.robotPhrases = {QString(), u"一路顺风"_s};
        options.playerName = u"张三"_s;
        GameTable mirror(options);
        const std::vector<Frame> chat = ChatOf(PlayMirrored(port, mirror, 2));
        ASSERT_FALSE(chat.empty());
        for (const Frame& phrase : chat) {
            EXPECT_EQ(phrase[FrameValues + 7], 2);
            EXPECT_TRUE(gbk::decode(QByteArrayView(phrase.data() + 16, 40)).contains(u"说道: 一路顺风"_s));
        }
    }

    const QStringList refused[] = {
        {u"--game"_s, u"--phrases"_s, QDir(folder.path()).filePath(u"none.ini"_s)},
        {u"--game"_s, u"--phrases"_s, QDir(folder.path()).filePath(u"chat.ini"_s), u"--quiet-robots"_s},
        {u"--script"_s, u"x.script"_s, u"--quiet-robots"_s},
        {u"--script"_s, u"x.script"_s, u"--player-name"_s, u"张三"_s},
        {u"--game"_s, u"--player-name"_s, u""_s},
        {u"--game"_s, u"--player-name"_s, QString(16, QChar(u'张'))},
    };
    for (const QStringList& arguments : refused) {
        QProcess bad;
        bad.start(QStringLiteral(MJ_TABLE_SERVER_PROGRAM), arguments);
        ASSERT_TRUE(bad.waitForFinished(10000)) << arguments.join(' ').toStdString();
        EXPECT_EQ(bad.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

// The real program as 张三 at table-server's game, clicked and typed at on
// a display of its own: a line to the table, a whisper to the left player
// and a voice phrase reach the server with the exact bytes a client sends,
// and the client's chat history shows each when it comes back, and the
// opponents' phrases.
TEST_F(ClientEndToEnd, TypedLinesWhispersAndPhrasesReachTheTableAndTheHistory)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "no virtual X server";
    const QString logPath = QDir(meeting.path()).filePath(u"table-server.log"_s);
    QProcess server;
    const EndsWithTest ends(server);
    // Short turns: the time-out move plays the player's turns, so the
    // opponents keep discarding; seed 4's first speak after their tenth
    // discard, the player's third turn. Typing is done while the program
    // waits on a turn.
    const quint16 port = StartTableServer(server,
                                          {u"--game"_s, u"--seed"_s, u"4"_s, u"--turn-seconds"_s, u"5"_s,
                                           u"--player-name"_s, u"张三"_s},
                                          logPath, host);
    ASSERT_NE(port, 0);
    // The client's phrase window reads the same phrase file beside it.
    ASSERT_TRUE(QFile::copy(QDir(ProgramFolder()).filePath(u"chat.ini"_s),
                            QDir(programFolder.path()).filePath(u"chat.ini"_s)));
    const QStringList phrases = robot_chat::ReadVoicePhrases(QDir(ProgramFolder()).filePath(u"chat.ini"_s));
    ASSERT_FALSE(phrases.isEmpty());

    StartLobby();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, display.name);
    StartClient(u"zhangsan$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s.arg(host).arg(port));
    QString errors;
    const auto clientLog = [&] {
        errors += QString::fromUtf8(client.readAllStandardError());
        return errors;
    };
    const auto serverSaid = [&](const QString& start) { return !ReadLines(logPath).filter(start).isEmpty(); };
    ASSERT_TRUE(WaitFor([&] { return serverSaid(u"send cmd 6 seat 4 "_s); }, 30000))
        << "the player was never seated: " << clientLog().right(3000).toStdString();
    // The line names the player once the client has taken its seat.
    ASSERT_TRUE(WaitFor([&] { return clientLog().contains(u"frame from the server: command 6,"_s); }, 30000))
        << "the client never took its seat: " << clientLog().right(3000).toStdString();

    const auto lineSent = [&](size_t count) {
        return WaitFor([&] { return ReceivedChat(logPath).size() >= count; }, LineWaitMs);
    };
    QString table;
    for (const VirtualDisplay::ShownWindow& window : display.ShownWindowsOf(client.processId())) {
        if (window.place.size() == QSize(1024, 768))
            table = window.id;
    }
    ASSERT_FALSE(table.isEmpty()) << "no table window";
    ASSERT_TRUE(display.Focus(table));
    ASSERT_TRUE(display.Click(ChatBox));
    ASSERT_TRUE(display.Type(u"你好"_s));
    ASSERT_TRUE(display.Key(u"Return"_s));
    ASSERT_TRUE(lineSent(1)) << "no line to the table: " << clientLog().right(3000).toStdString();

    WaitFor([] { return false; }, ChatGateMs);
    ASSERT_TRUE(display.Click(LeftAvatar));
    ASSERT_TRUE(display.Focus(table));
    ASSERT_TRUE(display.Type(u"hi"_s));
    ASSERT_TRUE(display.Key(u"Return"_s));
    ASSERT_TRUE(lineSent(2)) << "no whisper: " << clientLog().right(3000).toStdString();

    ASSERT_TRUE(display.Click(VoicePhrasesWord));
    QRect phraseWindow;
    ASSERT_TRUE(WaitFor(
        [&] {
            for (const QRect& window : display.WindowsOf(client.processId())) {
                if (window.size() == PhraseWindowSize)
                    phraseWindow = window;
            }
            return !phraseWindow.isNull();
        },
        LineWaitMs))
        << "no phrase window";
    ASSERT_TRUE(display.DoubleClick(phraseWindow.topLeft() + FirstPhraseLine));
    ASSERT_TRUE(lineSent(3)) << "no voice phrase";

    const std::vector<Frame> lines = ReceivedChat(logPath);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(describeFrame(lines[0]), describeFrame(ClientLine(0, 0, 0, u"张三说道: 你好"_s, lines[0])));
    EXPECT_EQ(describeFrame(lines[1]), describeFrame(ClientLine(0, 2, 0, u"张三对小红说: hi"_s, lines[1])))
        << "a whisper to the left player, 小红 at seat bit 2";
    EXPECT_EQ(describeFrame(lines[2]),
              describeFrame(ClientLine(1, 0, 1, u"张三说道: "_s + phrases.first(), lines[2])));
    EXPECT_NE(lines[0][FrameStamp] | lines[0][FrameStamp + 1], 0) << "the session stamp";

    // Each comes back, and the history shows it with the own name as 你;
    // an opponent's phrase arrives in its time.
    const QStringList echoes = {u"你说道: 你好"_s, u"你对小红说: hi"_s, u"你说道: "_s + phrases.first()};
    static const QRegularExpression robotLine(u"chat: .*(老王|小红|阿美)说道: (.+)"_s);
    const auto historyHolds = [&] {
        const QStringList history = clientLog().split(QLatin1Char('\n')).filter(u"chat: "_s);
        const bool echoed = std::all_of(echoes.begin(), echoes.end(),
                                        [&](const QString& echo) { return !history.filter(echo).isEmpty(); });
        const bool robotSpoke = std::any_of(history.begin(), history.end(), [&](const QString& line) {
            const QRegularExpressionMatch said = robotLine.match(line);
            return said.hasMatch() && phrases.contains(said.captured(2).trimmed());
        });
        return echoed && robotSpoke;
    };
    EXPECT_TRUE(WaitFor(historyHolds, 30000)) << clientLog().split(QLatin1Char('\n')).filter(u"chat: "_s).join('\n').toStdString();
    EXPECT_EQ(client.state(), QProcess::Running) << clientLog().right(3000).toStdString();
}

} // namespace
