#include "e2e/client_end_to_end.h"
#include "e2e/virtual_display.h"

#include "protocol/frame.h"
#include "protocol/frame_writer.h"
#include "protocol/lobby_messages.h"
#include "table_server/frame_dump.h"

#include <QDateTime>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// Places on the table at full size, the window at the screen's corner: the
// middle of the ready button (the third of the toolbar's upper row), and a
// bare spot of the table above the middle, clear of the leave dialog.
const QPoint ReadyButton(648 + 70 + 60 / 2, 699 + 30 / 2);
const QPoint BareTable(512, 200);
const QSize TableSize(1024, 768);
// The leave dialog, centred on the table.
const QRect LeaveDialog((1024 - 280) / 2, (768 - 150) / 2, 280, 150);
const QString LeaveDialogTitle = u"退出"_s;

// The id of the client's table window on the display; empty while it shows
// none.
QString TableWindow(const VirtualDisplay& display, qint64 client)
{
    for (const VirtualDisplay::ShownWindow& window : display.ShownWindowsOf(client)) {
        if (window.place.size() == TableSize)
            return window.id;
    }
    return {};
}

// The board's own countdown sends the ready reply 15 seconds after it
// starts; a reply well before it came from the click.
constexpr qint64 ClickedReadyWithinMs = 10000;
constexpr qint64 ReadyCountdownOverMs = 15000 + 3000;
constexpr int ClickAnswerMs = 1500;
constexpr int WindowWaitMs = 5000;

bool IsReady(const Frame& frame)
{
    return frame[FrameCommandLow] == CmdContinue;
}

// Whether the server's log tells of a frame received, on any connection,
// whose description starts with frame.
bool Received(const std::vector<std::pair<qint64, QString>>& log, const QString& frame)
{
    return std::any_of(log.begin(), log.end(), [&](const auto& entry) {
        return entry.second.startsWith(u"recv ["_s) && entry.second.contains(u"] "_s + frame);
    });
}

// The real program at a scripted table on a display of its own, between
// hands after a drawn one: a click on the ready button sends the ready
// reply at once, and a second click nothing more, not even when the board's
// countdown would have run out; Esc opens the leave dialog in the middle of
// the table and Esc again closes it; F1 minimises the table and sends the
// lobby its minimise record once.
TEST_F(ClientEndToEnd, TheReadyClickEscAndTheBossKeyBetweenHands)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "no virtual X server";
    TimedServerLog serverLog;
    const std::unique_ptr<ScriptedTableServer> server = StartShippedScript("between-hands.script", serverLog.Options());
    ASSERT_TRUE(server);
    // The lobby stays off the display: clicks and keys reach only the table.
    StartLobby();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, display.name);
    StartClient(u"player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s.arg(host).arg(server->port()));
    QString errors;
    const auto clientLog = [&] {
        errors += QString::fromUtf8(client.readAllStandardError());
        return errors;
    };

    QString table;
    ASSERT_TRUE(WaitFor([&] {
        table = TableWindow(display, client.processId());
        return !table.isEmpty();
    })) << "no table window: " << clientLog().right(3000).toStdString();

    // The board is up once its countdown starts; a click before then would
    // be a ready reply for the hand still being closed.
    ASSERT_TRUE(WaitFor([&] { return clientLog().contains(u"ready countdown of 15 seconds"_s); }, 40000))
        << "the hand never ended: " << clientLog().right(3000).toStdString();
    const qint64 countdownStart = QDateTime::currentMSecsSinceEpoch();

    // Clicked until the board takes it, while its own countdown is still far
    // from sending the reply.
    bool clickAnswered = false;
    while (!clickAnswered && QDateTime::currentMSecsSinceEpoch() < countdownStart + ClickedReadyWithinMs) {
        ASSERT_TRUE(display.Click(ReadyButton));
        clickAnswered = WaitFor([&] { return Received(serverLog.Take(), u"cmd 16 "_s); }, ClickAnswerMs);
    }
    EXPECT_TRUE(clickAnswered) << "the click sent no ready reply";
    ASSERT_TRUE(display.Click(ReadyButton)) << "the second click";

    ASSERT_TRUE(display.Click(BareTable));
    ASSERT_TRUE(display.Focus(table));
    ASSERT_TRUE(display.Key(u"Escape"_s));
    std::vector<VirtualDisplay::ShownWindow> dialogs;
    EXPECT_TRUE(WaitFor([&] { return !(dialogs = display.ShownWindowsOf(client.processId(), LeaveDialogTitle)).empty(); },
                        WindowWaitMs))
        << "Esc showed no leave dialog";
    if (!dialogs.empty()) {
        EXPECT_EQ(dialogs.front().place, LeaveDialog) << "centred on the table";
    }
    // The table keeps the keyboard, whatever lies under the pointer.
    ASSERT_TRUE(display.Focus(table));
    ASSERT_TRUE(display.Key(u"Escape"_s));
    EXPECT_TRUE(WaitFor([&] { return display.ShownWindowsOf(client.processId(), LeaveDialogTitle).empty(); },
                        WindowWaitMs))
        << "Esc again left the leave dialog open";

    // Nothing more once the board's countdown would have run out.
    WaitFor([] { return false; }, static_cast<int>(std::max<qint64>(
                                      0, countdownStart + ReadyCountdownOverMs - QDateTime::currentMSecsSinceEpoch())));
    std::vector<Frame> ready;
    for (const Frame& frame : server->receivedFrames()) {
        if (IsReady(frame))
            ready.push_back(frame);
    }
    ASSERT_EQ(ready.size(), 1u) << "two clicks and a countdown make one ready reply";
    const Frame& reply = ready.front();
    EXPECT_EQ(describeFrame(reply), describeFrame(FrameWriter()
                                                      .command(CmdContinue)
                                                      .seat(4)
                                                      .value(3, 1)
                                                      .stamp({reply[FrameStamp], reply[FrameStamp + 1]})
                                                      .frame()))
        << "the own seat bit and value(3) 1, nothing else";
    EXPECT_TRUE(server->failures().isEmpty()) << server->failures().join('\n').toStdString();

    // The boss key.
    const QString minimiseRecord = u"recv %1 %2 0 sent"_s.arg(WmSysCommand).arg(ScMinimize);
    ASSERT_FALSE(display.AskedToBeIconic(table));
    ASSERT_EQ(LobbyLog().count(minimiseRecord), 0);
    ASSERT_TRUE(display.Click(BareTable));
    ASSERT_TRUE(display.Focus(table));
    ASSERT_TRUE(display.Key(u"F1"_s));
    EXPECT_TRUE(WaitFor([&] { return display.AskedToBeIconic(table); }, WindowWaitMs)) << "F1 left the table as it was";
    EXPECT_TRUE(WaitFor([&] { return LobbyLog().contains(minimiseRecord); }, WindowWaitMs))
        << LobbyLog().join('\n').toStdString();
    // A second record would follow the first at once.
    WaitFor([] { return false; }, 1000);
    EXPECT_EQ(LobbyLog().count(minimiseRecord), 1) << LobbyLog().join('\n').toStdString();
    EXPECT_EQ(client.state(), QProcess::Running) << clientLog().right(3000).toStdString();
}

// The real program at a table that fills by players arriving: the client
// brings its window forward, and F1 pressed right then, without a click,
// minimises it and sends the lobby one minimise record of its own.
TEST_F(ClientEndToEnd, TheBossKeyWorksRightAfterTheTableFillsByArrivals)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "no virtual X server";
    const std::unique_ptr<ScriptedTableServer> server = StartShippedScript("arrivals.script");
    ASSERT_TRUE(server);
    StartLobby();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, display.name);
    StartClient(u"player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s.arg(host).arg(server->port()));
    QString errors;
    const auto clientLog = [&] {
        errors += QString::fromUtf8(client.readAllStandardError());
        return errors;
    };
    QString table;
    ASSERT_TRUE(WaitFor([&] {
        table = TableWindow(display, client.processId());
        return !table.isEmpty();
    })) << "no table window: " << clientLog().right(3000).toStdString();

    // The full table sends the lobby away with a minimise record of its own.
    const QString minimiseRecord = u"recv %1 %2 0 sent"_s.arg(WmSysCommand).arg(ScMinimize);
    ASSERT_TRUE(WaitFor([&] { return LobbyLog().count(minimiseRecord) == 1; }, 30000))
        << "the table never filled: " << LobbyLog().join('\n').toStdString() << clientLog().right(3000).toStdString();
    ASSERT_FALSE(display.AskedToBeIconic(table));

    ASSERT_TRUE(display.Key(u"F1"_s));
    EXPECT_TRUE(WaitFor([&] { return display.AskedToBeIconic(table); }, WindowWaitMs)) << "F1 left the table as it was";
    EXPECT_TRUE(WaitFor([&] { return LobbyLog().count(minimiseRecord) == 2; }, WindowWaitMs))
        << LobbyLog().join('\n').toStdString();
    WaitFor([] { return false; }, 1000);
    EXPECT_EQ(LobbyLog().count(minimiseRecord), 2) << LobbyLog().join('\n').toStdString();
    EXPECT_TRUE(server->failures().isEmpty()) << server->failures().join('\n').toStdString();
    EXPECT_EQ(client.state(), QProcess::Running) << clientLog().right(3000).toStdString();
}

} // namespace
