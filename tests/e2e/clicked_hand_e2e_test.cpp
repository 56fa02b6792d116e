#include "e2e/client_end_to_end.h"
#include "e2e/virtual_display.h"

#include "protocol/ini_file.h"
#include "table_server/game_table.h"
#include "table_server/frame_dump.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr uint32_t Seed = 13;

// Places on the table at full size, the window at the screen's corner.
const QPoint PassButton(358 + 4 * 50 + 25, 461 + 35);
const QPoint WinButton(358 + 3 * 50 + 25, 461 + 35);
// The drawn tile stands half a tile right of a 13-tile hand that starts
// four slots along (no melds: every claim is passed).
const QPoint DrawnTile(50 + 17 * 48 + 24 + 24, 574 + 39);

int Count(const std::vector<Frame>& frames, auto predicate)
{
    return static_cast<int>(std::count_if(frames.begin(), frames.end(), predicate));
}

bool IsOwnOffer(const Frame& frame)
{
    return frame[3] == CmdOfferOperations && frame[6] == 4;
}

bool IsHandStart(const Frame& frame)
{
    return frame[3] == CmdHandStart;
}

bool IsAnswer(const Frame& frame)
{
    return frame[3] == CmdDiscard || frame[3] == CmdOperation;
}

// The player plays a whole hand by clicking on the real program's window:
// the drawn tile on its turn, pass on every claim, win when offered. The
// server refuses nothing; replayed into a fresh game, the frames it received
// give back exactly what it sent, and info.cb keeps the hand's board.
TEST_F(ClientEndToEnd, APlayerPlaysAWholeHandByClickingTheWindow)
{
    VirtualDisplay display;
    ASSERT_TRUE(display.Start()) << "no virtual X server";

    QStringList refusals;
    QMutex refusalsMutex;
    GameOptions options;
    options.seed = Seed;
    // Long turns: the time-out move never plays for the player.
    options.turnSeconds = 60;
    options.log = [&](const QString& line) {
        if (line.startsWith(QLatin1String("game: "))) {
            QMutexLocker lock(&refusalsMutex);
            refusals << line;
        }
    };
    GameTableServer server(options);
    ASSERT_TRUE(server.start(0, loopback));
    // Only the client's window is on the display: clicks go nowhere else.
    StartLobby();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"DISPLAY"_s, display.name);
    StartClient(u"player1$secret$%1$%2$一号桌$0$$0$$$0$$$0$$"_s.arg(host).arg(server.port()));

    int answered = 0;
    const bool ended = WaitFor(
        [&] {
            if (server.waitForFrames(CmdContinue, 1, 0) || client.state() != QProcess::Running)
                return true;
            const std::vector<Frame> sent = server.sentFrames();
            if (Count(sent, IsOwnOffer) <= answered)
                return false;
            const auto offer = std::find_if(sent.rbegin(), sent.rend(), IsOwnOffer);
            const auto before = std::next(offer);
            QPoint target = PassButton;
            if (offer->at(9) & 128)
                target = WinButton;
            else if (before != sent.rend() && before->at(3) == CmdDrawTile && before->at(6) == 4)
                target = DrawnTile;
            const int answers = Count(server.receivedFrames(), IsAnswer);
            EXPECT_TRUE(display.Click(target));
            // An animation may hold the click back; unanswered, it is made again.
            if (WaitFor([&] { return Count(server.receivedFrames(), IsAnswer) > answers; }, 1500)) {
                ++answered;
                // A discard comes with the pass of its offer.
                WaitFor([] { return false; }, 200);
            }
            return false;
        },
        240000);
    ASSERT_TRUE(ended);
    ASSERT_EQ(client.state(), QProcess::Running) << client.readAllStandardError().right(4000).toStdString();

    // The ready reply starts the next hand; the frames are taken once the
    // server has answered it.
    WaitFor([&] { return Count(server.sentFrames(), IsHandStart) == 2; }, 5000);
    WaitFor([] { return false; }, 500);
    const std::vector<Frame> sent = server.sentFrames();
    const std::vector<Frame> received = server.receivedFrames();
    ASSERT_EQ(Count(sent, IsHandStart), 2);
    {
        QMutexLocker lock(&refusalsMutex);
        EXPECT_TRUE(refusals.isEmpty()) << refusals.join('\n').toStdString();
    }

    // Each offer's answer by what the player clicked: on its turn the drawn
    // tile with the discard marker (after the offer's pass), on a discard a
    // pass, the win when offered; and nothing else.
    TileCode drawn = 0;
    std::size_t next = 0;
    auto nextAnswer = [&]() -> const Frame* {
        while (next < received.size() && !IsAnswer(received[next]))
            ++next;
        return next < received.size() ? &received[next++] : nullptr;
    };
    int offers = 0;
    // The first hand's offers: the second starts on the ready reply.
    const auto secondHand = std::find_if(std::next(std::find_if(sent.begin(), sent.end(), IsHandStart)), sent.end(),
                                         IsHandStart);
    for (const Frame& frame : std::vector<Frame>(sent.begin(), secondHand)) {
        if (frame[3] == CmdDrawTile && frame[6] == 4)
            drawn = frame[15];
        if (!IsOwnOffer(frame))
            continue;
        SCOPED_TRACE(++offers);
        const Frame* answer = nextAnswer();
        ASSERT_TRUE(answer) << "an offer without an answer";
        EXPECT_EQ(answer->at(6), 4);
        if (frame[9] & 128) {
            EXPECT_EQ(answer->at(3), CmdOperation);
            EXPECT_EQ(answer->at(9), 128);
            continue;
        }
        if (answer->at(3) == CmdOperation) {
            EXPECT_EQ(answer->at(9), 1) << "a pass";
            if (next < received.size() && received[next][3] == CmdDiscard)
                answer = nextAnswer();
        }
        if (answer->at(3) == CmdDiscard) {
            EXPECT_EQ(answer->at(14), 0x40) << "the discard marker";
            EXPECT_EQ(answer->at(15), drawn) << "the drawn tile";
        }
    }
    const Frame* extra = nextAnswer();
    if (extra)
        ADD_FAILURE() << "an answer without an offer: " << describeFrame(*extra).toStdString();
    EXPECT_GT(offers, 10);
    const Frame& last = received.back();
    EXPECT_EQ(last[3], CmdContinue);
    EXPECT_EQ(last[15], 1) << "the ready reply";

    // The same frames into a fresh game give back what the server sent, up
    // to the next hand it started on the ready reply.
    GameOptions replayOptions;
    replayOptions.seed = Seed;
    replayOptions.turnSeconds = 60;
    QStringList replayRefusals;
    replayOptions.log = [&](const QString& line) { replayRefusals << line; };
    GameTable replay(replayOptions);
    std::vector<Frame> replayed;
    for (const Frame& frame : received) {
        const std::vector<Frame> answer = replay.onClientFrame(frame);
        replayed.insert(replayed.end(), answer.begin(), answer.end());
    }
    EXPECT_TRUE(replayed == sent) << replayed.size() << " frames replayed, " << sent.size() << " sent";
    EXPECT_EQ(replay.handNumber(), 2);

    classIniFile records;
    records.setINIFileName(QDir(programFolder.path()).filePath(u"info.cb"_s));
    EXPECT_EQ(records.GetIniKey("juNum:1", "count( 0 )"), u"1"_s);
    EXPECT_FALSE(records.GetIniKey("juNum:1", "count( 3 )( 0 )").isEmpty());
}

} // namespace
