#include "hand_frames.h"
#include "session_world.h"
#include "spectator_frames.h"

#include "results/hand_history.h"
#include "results/score_board.h"
#include "table/seat_record.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace hand_frames;
using namespace spectator_frames;

constexpr int Wild = 0x29;
constexpr int Indicator = 0x28;

Frame SnapshotFrame(int seatBit, const std::vector<TileCode>& concealed)
{
    Frame frame = ServerFrame(CmdTableSnapshot, {{6, seatBit}, {11, 53}, {15, 135}});
    int at = 16;
    for (TileCode tile : concealed) {
        frame[at++] = 0x10;
        frame[at++] = static_cast<uint8_t>(tile);
    }
    return frame;
}

// The spectator's login, then the four players' frames, by which the
// server seats the table for a spectator watching alice (server seat bit 4,
// user id 4242).
void SeatTheWatchedTable(Session& s)
{
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    s.Arrive(PlayerWithUserId({.seat = Top, .account = "bob", .username = "Bob"}, 17));
    s.Arrive(PlayerWithUserId({.seat = Left, .account = "carol", .username = "Carol"}, 18));
    s.Arrive(PlayerWithUserId({.seat = Own, .account = "alice", .username = "Alice"}, WatchedUserId));
    s.Arrive(PlayerWithUserId({.seat = Right, .account = "dave", .username = "Dave"}, 19));
}

// A spectator watching alice joins a hand in progress: the server seats the
// table and puts the running hand on it, alice holding fourteen tiles.
void WatchAliceInAHand(Session& s)
{
    SeatTheWatchedTable(s);
    s.Arrive(ServerFrame(CmdRoundSetup, {{6, Top}, {9, 5}, {11, 3}, {13, Wild}, {15, Indicator}}));
    const std::vector<TileCode> filler(13, 0x21);
    s.Arrive(SnapshotFrame(Top, filler));
    s.Arrive(SnapshotFrame(Own, {0x11, 0x12, 0x13, 0x14, 0x23, 0x23, 0x41, 0x42, 0x43, 0x85, 0x85, 0x85, 0x85, 0x17}));
    s.Arrive(SnapshotFrame(Left, filler));
    s.Arrive(SnapshotFrame(Right, filler));
}

// The commands of the frames the client sent since the last call.
std::vector<int> SentCommands(Session& s)
{
    std::vector<int> commands;
    for (const QByteArray& frame : s.TakeSent())
        commands.push_back(static_cast<uint8_t>(frame[3]));
    return commands;
}

// A spectator never plays for the player it watches: offers to the watched
// seat and the 跑 prompt get no pass, claim, discard, 跑 answer or ready
// message, neither from the countdowns running out nor from clicks; the
// client only keeps the line alive.
TEST(SpectatorFlow, OffersAndThePaoPromptToTheWatchedSeatGetNoMoveFromTheSpectator)
{
    Session s{nullptr, QSize(1024, 768), WatcherLaunchLine};
    ASSERT_TRUE(s.state.launch.SpectatorMode);
    WatchAliceInAHand(s);
    ASSERT_EQ(s.state.table.custom[0].Seat, Own);
    ASSERT_EQ(s.state.table.custom[0].ConcealedCount, 14);
    s.TakeSent();

    std::vector<int> sent;
    auto collect = [&] {
        const std::vector<int> more = SentCommands(s);
        sent.insert(sent.end(), more.begin(), more.end());
    };

    // A pung offered on the top seat's discard: the spectator sees alice's
    // clock run, and nothing to press.
    s.Arrive(Discard(Top, 0x23));
    s.Arrive(Offer(1 + 8));
    EXPECT_TRUE(s.form.claims.Time_Img->isVisible());
    EXPECT_TRUE(s.form.claims.Number->isVisible());
    for (int button : {1, 4}) {
        EXPECT_TRUE(s.form.claims.Operation[button]->isHidden()) << button;
        emit s.form.claims.Operation[button]->clicked();
    }
    s.world.clock.advanceBy(10000);
    EXPECT_TRUE(s.form.claims.Time_Img->isHidden()) << "the clock ran out";
    collect();

    // Alice's own draw with fourteen tiles: no tile of hers can be thrown.
    s.Arrive(Offer(0));
    const SeatRecord& alice = s.state.table.custom[0];
    const int newest = alice.Hand[alice.FirstConcealed + alice.ConcealedCount - 1].ImageIndex;
    emit s.form.table.MJ_Image[newest]->mousePressed(Qt::LeftButton);
    s.world.clock.advanceBy(10000);
    EXPECT_EQ(alice.ConcealedCount, 14);
    collect();

    // The 跑 prompt: neither its buttons nor its countdowns.
    s.Arrive(ServerFrame(CmdPaoChoice, {}));
    EXPECT_TRUE(s.form.claims.img_pao[0]->isHidden());
    EXPECT_TRUE(s.form.claims.img_pao[1]->isHidden());
    EXPECT_FALSE(s.state.session.ReadyCountdownOn);
    s.world.clock.advanceBy(15000);
    collect();

    ASSERT_FALSE(sent.empty()) << "the keep-alive goes on";
    for (int command : sent)
        EXPECT_EQ(command, CmdKeepAlive);
    EXPECT_FALSE(s.world.exit.ended());
}

// The hand's end as the spectator sees it: four result frames, and for a
// won hand alice's win of 300 and the four score details.
void EndTheHand(Session& s, bool won)
{
    const int seats[4] = {Own, Left, Top, Right};
    for (int i = 0; i < 4; ++i) {
        const bool winner = won && seats[i] == Own;
        const int loss = won && !winner ? 1 : 0;
        s.Arrive(ServerFrame(CmdHandResult, {{6, seats[i]}, {11, 1 - loss}, {16, won ? (winner ? 44 : 100) : 0},
                                             {17, winner ? 1 : 0}, {24, winner ? 1 : 0}}));
    }
    if (!won)
        return;
    for (int seat : seats)
        s.Arrive(ServerFrame(CmdScoreDetail, {{6, seat}, {11, 0x0A}, {13, 1}, {15, 1}}));
}

// The tile controls shown on the table.
std::vector<int> ShownTiles(Session& s)
{
    std::vector<int> shown;
    for (int image = 0; image < 136; ++image) {
        if (s.form.table.MJ_Image[image]->isVisibleTo(&s.form))
            shown.push_back(image);
    }
    return shown;
}

// A spectator watching alice from the hand's start: no round set-up came,
// so the toolbar's first buttons stay enabled. The hand is dealt and each
// seat draws and discards once.
void WatchAliceFromTheHandsStart(Session& s)
{
    SeatTheWatchedTable(s);
    s.Arrive(ServerFrame(CmdHandStart, {{6, Top}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
    s.world.clock.advanceBy(20000);
    s.Arrive(Deal({0x23, 0x23, 0x85, 0x85, 0x85, 0x85, 0x11, 0x12, 0x13, 0x41, 0x42, 0x43}));
    for (int seat : {Top, Left, Own, Right}) {
        s.Arrive(Draw(seat));
        s.Arrive(Discard(seat, 0x17));
    }
}

// The ready button clicked after a drawn and after a won hand only puts the
// score sheet and the hand history away: the server hears nothing from the spectator, and the
// watched hand stays on the table with no ready mark, however often it is
// clicked and however long the spectator waits.
TEST(SpectatorFlow, TheReadyButtonAfterTheHandsEndSendsNothingAndKeepsTheTable)
{
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won hand" : "drawn hand");
        Session s{nullptr, QSize(1024, 768), WatcherLaunchLine};
        WatchAliceFromTheHandsStart(s);
        ASSERT_TRUE(s.form.toolbar.AnNiu[2]->isEnabled());
        EndTheHand(s, won);
        Score& board = s.client.scoreBoard();
        ASSERT_TRUE(board.isVisible());
        ASSERT_FALSE(s.state.session.ButtonLatched[2]);
        const std::vector<int> table = ShownTiles(s);
        ASSERT_FALSE(table.empty());
        const int16_t tableReset = s.state.session.TableReset;
        auto click = [&](int button) {
            QTest::mouseClick(s.form.toolbar.AnNiu[button], Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        };
        click(6);
        ASSERT_TRUE(s.client.history().isVisible());
        s.TakeSent();

        click(2);
        click(2);
        s.world.clock.advanceBy(200);
        EXPECT_TRUE(SentCommands(s).empty());
        EXPECT_FALSE(board.isVisible());
        EXPECT_FALSE(s.client.history().isVisible());
        EXPECT_EQ(ShownTiles(s), table);
        EXPECT_EQ(s.state.session.TableReset, tableReset);
        EXPECT_FALSE(s.form.seats.OK[0]->isVisibleTo(&s.form));
        EXPECT_FALSE(s.state.session.Shuffling);

        s.world.clock.advanceBy(20000);
        for (int command : SentCommands(s))
            EXPECT_EQ(command, CmdKeepAlive);
        EXPECT_FALSE(s.world.exit.ended());
    }
}

} // namespace
