#include "e2e/client_end_to_end.h"
#include "e2e/table_server_process.h"
#include "e2e/virtual_display.h"

#include "protocol/gbk_codec.h"
#include "protocol/ini_file.h"

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Places on the table at full size, the window at the screen's corner: the
// bank button, and the middle chest of the player's row as our plug-in lays
// the chests out.
const QPoint BankButton(699 + 54 / 2, 658 + 31 / 2);
const QPoint MiddleChest(512, 260 + 56 / 2);

constexpr int HandWaitMs = 240000;

// The game of this seed: the player (seat bit 4) wins its first hand.
const QString PlayerWinsSeed = u"1"_s;
constexpr int WonHand = 1;

// A list of a hand's sheet as info.cb keeps it.
QStringList RecordedList(const QString& record, int hand, int list)
{
    classIniFile records;
    records.setINIFileName(record);
    const QString section = u"juNum:%1"_s.arg(hand);
    QStringList lines;
    const int count = records.GetIniKey(section, u"count( %1 )"_s.arg(list)).toInt();
    for (int line = 0; line < count; ++line)
        lines << records.GetIniKey(section, u"count( %1 )( %2 )"_s.arg(list).arg(line));
    return lines;
}

} // namespace

// The real program with our props plug-in beside it, as 张三 at the game
// server with props on: the bank opens on a click, F2 throws a flower at the
// left player (小红, seat bit 2), the server relays it and the client shows
// the label and the chat line; at the hand's end the chests come, the clicked
// one opens, and its coins are on the score sheet the hand record keeps.
TEST_F(ClientEndToEnd, ThePropsPlugInsBankPropsAndChestsInAGame)
{
#ifndef MJ_PROP_PLUGIN_LIBRARY
    GTEST_SKIP() << "built without the props plug-in";
#else
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "no virtual X server";
    ASSERT_TRUE(PlacePropPlugin(QStringLiteral(MJ_PROP_PLUGIN_LIBRARY)));

    const QString logPath = QDir(meeting.path()).filePath(u"table-server.log"_s);
    QProcess server;
    const EndsWithTest ends(server);
    const quint16 port = StartTableServer(server,
                                          {u"--game"_s, u"--seed"_s, u"4"_s, u"--turn-seconds"_s, u"2"_s,
                                           u"--player-name"_s, u"张三"_s, u"--quiet-robots"_s, u"--props"_s},
                                          logPath, host);
    ASSERT_NE(port, 0);
    StartLobby();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, display.name);
    StartClient(u"zhangsan$secret$%1$%2$一号桌$0$$0$$$0$$$1$$"_s.arg(host).arg(port));
    QString errors;
    const auto clientLog = [&] {
        errors += QString::fromUtf8(client.readAllStandardError());
        return errors;
    };
    const auto serverSaid = [&](const QString& start) { return !ReadLines(logPath).filter(start).isEmpty(); };
    ASSERT_TRUE(WaitFor([&] { return clientLog().contains(u"frame from the server: command 6,"_s); }, 30000))
        << "the client never took its seat: " << clientLog().right(3000).toStdString();

    QString table;
    for (const VirtualDisplay::ShownWindow& window : display.ShownWindowsOf(client.processId())) {
        if (window.place.size() == QSize(1024, 768))
            table = window.id;
    }
    ASSERT_FALSE(table.isEmpty()) << "no table window";
    ASSERT_TRUE(display.Click(BankButton));
    ASSERT_TRUE(WaitFor([&] { return !display.ShownWindowsOf(client.processId(), u"我的道具"_s).empty(); }, 10000))
        << "the bank did not open: " << clientLog().right(3000).toStdString();

    ASSERT_TRUE(display.Focus(table));
    ASSERT_TRUE(display.Key(u"F2"_s));
    ASSERT_TRUE(WaitFor([&] { return serverSaid(u"recv cmd 45 "_s); }, 10000))
        << "no prop use reached the server: " << clientLog().right(3000).toStdString();
    const QStringList uses = ReadLines(logPath).filter(u"recv cmd 45 "_s);
    EXPECT_TRUE(uses.first().contains(u" v 1 1 2 4"_s)) << uses.first().toStdString();
    EXPECT_TRUE(WaitFor([&] { return serverSaid(u"send cmd 44 "_s); }, 10000));
    EXPECT_TRUE(WaitFor([&] { return clientLog().contains(u"props plug-in label: 鲜花一束"_s); }, 10000))
        << clientLog().right(3000).toStdString();
    EXPECT_TRUE(clientLog().contains(u"props plug-in text: 张三送给小红一束鲜花"_s)) << clientLog().right(3000).toStdString();

    ASSERT_TRUE(WaitFor([&] { return clientLog().contains(u"treasure chests: the first seat taking part is 0"_s); },
                        HandWaitMs))
        << "no chests for the player: " << clientLog().right(3000).toStdString();
    EXPECT_TRUE(serverSaid(u"send cmd 46 "_s));
    ASSERT_TRUE(display.Click(MiddleChest));
    const QString record = QDir(programFolder.path()).filePath(u"info.cb"_s);
    const auto recorded = [&] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) && gbk::decode(file.readAll()).contains(u"宝箱金币+"_s);
    };
    EXPECT_TRUE(WaitFor(recorded, 20000)) << "the chest's coins are not in the hand record: "
                                          << clientLog().right(3000).toStdString();
#endif
}

// Our plug-in in a game the player wins: the hand ends on its settlement
// sheet (not only drawn hands), with the plug-in's lines and the chest's
// coins on the player's list and in its final score, and info.cb keeps them.
TEST_F(ClientEndToEnd, AWonHandWithOurPlugInEndsOnItsSheetWithThePropsLinesAndCoins)
{
#ifndef MJ_PROP_PLUGIN_LIBRARY
    GTEST_SKIP() << "built without the props plug-in";
#else
    ASSERT_TRUE(PlacePropPlugin(QStringLiteral(MJ_PROP_PLUGIN_LIBRARY)));
    const QString logPath = QDir(meeting.path()).filePath(u"table-server.log"_s);
    QProcess server;
    const EndsWithTest ends(server);
    const quint16 port = StartTableServer(server,
                                          {u"--game"_s, u"--props"_s, u"--seed"_s, PlayerWinsSeed, u"--turn-seconds"_s,
                                           u"1"_s, u"--quiet-robots"_s},
                                          logPath, host);
    ASSERT_NE(port, 0);
    StartLobby();
    StartClient(PropsUnattendedLaunchLine(port));
    QString errors;
    const auto clientLog = [&] {
        errors += QString::fromUtf8(client.readAllStandardError());
        return errors;
    };
    const QString record = QDir(programFolder.path()).filePath(u"info.cb"_s);
    ASSERT_TRUE(WaitFor([&] { return !RecordedList(record, WonHand, 4).isEmpty(); }, HandWaitMs))
        << "the hand was not recorded: " << clientLog().right(3000).toStdString();
    EXPECT_TRUE(clientLog().contains(u"treasure chests: the first seat taking part is 0"_s));

    const QStringList own = RecordedList(record, WonHand, 0);
    EXPECT_FALSE(own.join(u'\n').contains(u"黄  庄"_s)) << "a won hand";
    EXPECT_TRUE(own.contains(u"总分：300金币"_s)) << own.join(u'\n').toStdString();
    EXPECT_TRUE(own.contains(u"宝箱金币+50"_s)) << own.join(u'\n').toStdString();
    EXPECT_TRUE(own.contains(u"宝箱奖励：鲜花x2"_s)) << own.join(u'\n').toStdString();
    EXPECT_EQ(RecordedList(record, WonHand, 4), QStringList{u"最终分：350金币"_s});
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_TRUE(RecordedList(record, WonHand, seat).contains(u"宝箱金币+10"_s)) << seat;
        EXPECT_EQ(RecordedList(record, WonHand, 4 + seat), QStringList{u"最终分：-90金币"_s}) << seat;
    }
    EXPECT_TRUE(WaitFor([&] { return !ReadLines(logPath).filter(u"recv cmd 16 "_s).filter(u" v 0 0 0 1 "_s).isEmpty(); },
                        30000))
        << "no ready message after the sheet";
#endif
}
