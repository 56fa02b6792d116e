/*
 * Checks the hand-start and round-setup frames: the wall ends derived from the dealer's dice, the
 * reset of table and session state for a new hand, the dice and multiplier shown, and the parked
 * plug-in frames sent at hand start. HandWorld puts the own seat at bit 4 with the others at 2, 1
 * and 8. Start writes the dealer, doubling flag, stamp and four dice into a hand-start frame, and
 * Queued drains the send ring one frame at a time. Journal entries are filtered by prefix to check
 * the order in which displays and hand state are reset and animated.
 */
#include "dispatch_world.h"

#include "doubles/frame_bytes.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Own seat bit 4 at the bottom: 2 on the left, 1 on top, 8 on the right.
struct HandWorld : DispatchWorld {
    HandWorld()
    {
        const uint8_t bits[] = {4, 2, 1, 8};
        for (int k = 0; k < 4; ++k)
            state.table.custom[k].Seat = bits[k];
    }
    void Start(int dealer, std::array<int, 4> dice, int doubling = 0)
    {
        // Byte 6 carries the dealer's seat bit and byte 16 the doubling value; the four dice go to
        // bytes 9, 11, 13 and 15.
        Frame frame = ServerFrame(CmdHandStart, {{6, dealer}, {16, doubling}, {260, 0x56}, {261, 0x78}});
        for (int i = 0; i < 4; ++i)
            frame[9 + 2 * i] = static_cast<uint8_t>(dice[i]);
        Receive(frame);
    }
    // The frames queued for the server, in order.
    std::vector<Frame> Queued()
    {
        std::vector<Frame> frames;
        // Stops once less than a whole frame is left, so a partial frame is never read.
        while (state.link.SendRing.queued() >= FrameSize) {
            Frame frame{};
            for (uint8_t& byte : frame)
                byte = state.link.SendRing.pop();
            frames.push_back(frame);
        }
        return frames;
    }
    // -1 stands for a hidden dice face; otherwise the face is the picture resource shown.
    int Face(int i) const { return form.table.imgsezi[i]->isHidden() ? -1 : form.table.imgsezi[i]->resourceId(); }
};

TEST(HandStart, BuildsTheWallThenRollsTheDealersDice)
{
    HandWorld w;
    // Flags and leftovers from an earlier hand, each of which the start must clear.
    w.state.session.HoldPlayerLeave = true;
    w.state.session.TableClosed = true;
    w.form.seats.OK[2]->show();
    w.state.table.HasExposedMeld[1] = true;
    w.state.table.SeenCount[2][5] = 3;
    w.state.table.OperationCount = 4;
    w.Start(4, {1, 1, 1, 1});

    const TableState& table = w.state.table;
    // With all dice 1 and the own seat dealing, the head is 110 and the tail 108; in every case
    // here the tail sits two below the head.
    EXPECT_EQ(table.WallHead, 110);
    EXPECT_EQ(table.WallTail, 108);
    EXPECT_EQ(table.custom[0].IsDealer, -1);
    const SessionState& session = w.state.session;
    EXPECT_EQ(session.HandNumber, 1);
    EXPECT_EQ(session.HandOpen, 1);
    EXPECT_TRUE(session.HandActive);
    EXPECT_TRUE(session.InGame);
    EXPECT_FALSE(session.HoldPlayerLeave);
    EXPECT_FALSE(session.TableClosed);
    EXPECT_TRUE(session.PropReinitArmed);
    EXPECT_TRUE(w.state.tick.BlinkOn);
    EXPECT_EQ(session.DiceMultiple, 0);
    EXPECT_EQ(session.WealthText, QStringLiteral("0"));
    EXPECT_TRUE(w.form.seats.OK[2]->isHidden());
    EXPECT_FALSE(table.HasExposedMeld[1]);
    EXPECT_EQ(table.SeenCount[2][5], 0);
    EXPECT_EQ(table.OperationCount, 0);
    // For a player only the display reset, the wall build and the dice roll appear, and the roll
    // gets 0 followed by the four dice.
    EXPECT_EQ(w.journal.filter(QRegularExpression("^(Clear|Reset|Animate|StartLocalVideo|LoginVideoServer)")),
              (QStringList{"StartLocalVideo", "LoginVideoServer ", "ResetTableDisplay", "AnimateWallBuild",
                           "AnimateDiceRoll 0 1 1 1 1"}))
        << "a player's table was reset when the player got ready";
    for (PictureControl* button : w.form.claims.Operation) {
        EXPECT_TRUE(button->isHidden());
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_EQ(w.form.claims.Operation[4]->resourceId(), w.state.pictureIds.OperationPicIds[12].toInt());
    EXPECT_FALSE(w.form.table.ZhiNan->isHidden());
    EXPECT_FALSE(w.form.table.Zhuang->isHidden());
    EXPECT_TRUE(w.form.table.lblDifen->isHidden());

    // A second start counts the hand number up to 2.
    w.Start(4, {1, 1, 1, 1});
    EXPECT_EQ(w.state.session.HandNumber, 2);
}

TEST(HandStart, DiceDecideTheWallEndsAndTheDoublingFaces)
{
    struct Case {
        int dealer;
        std::array<int, 4> dice;
        int head, tail;
        const char* multiplier;
        int face0, face1;
    };
    // Dealer 1 is the top seat, 4 the own seat and 8 the right seat; dice of 0 and 200 both count
    // as 1, which changes the wall ends and faces of their cases.
    const Case cases[] = {
        {1, {6, 5, 3, 2}, 32, 30, "5", 602, 601},
        {4, {1, 1, 0, 4}, 116, 114, "5", 600, 603},   // a 0 shows as 1
        {8, {9, 200, 7, 3}, 80, 78, "4", 600, 602}, // impossible dice count as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        HandWorld w;
        w.Start(c.dealer, c.dice, 1);
        EXPECT_EQ(w.state.table.WallHead, c.head);
        EXPECT_EQ(w.state.table.WallTail, c.tail);
        EXPECT_EQ(w.form.table.lblDifen->text(), QString::fromLatin1(c.multiplier));
        EXPECT_FALSE(w.form.table.lblDifen->isHidden());
        EXPECT_FALSE(w.form.table.imgBeishu->isHidden());
        EXPECT_EQ(w.Face(0), c.face0);
        EXPECT_EQ(w.Face(1), c.face1);
        EXPECT_EQ(w.state.session.DiceMultiple, 1);
        for (QLabel* label : w.form.table.lbfont)
            EXPECT_TRUE(label->isHidden());
    }
}

TEST(HandStart, NoSeatOfTheDealerMeansNoDiceAndNoNewWall)
{
    HandWorld w;
    w.state.table.WallHead = 17;
    w.state.table.WallTail = 15;
    // Bit 3 matches no seat, so the wall keeps 17 and 15, no roll or faces appear and no seat is
    // marked dealer; the multiplier label still shows 6 for doubling value 2.
    w.Start(3, {0, 0, 0, 5}, 2);
    EXPECT_EQ(w.state.table.WallHead, 17);
    EXPECT_EQ(w.state.table.WallTail, 15);
    EXPECT_TRUE(w.journal.filter("AnimateDiceRoll").isEmpty());
    EXPECT_EQ(w.Face(0), -1);
    EXPECT_EQ(w.Face(1), -1);
    EXPECT_EQ(w.form.table.lblDifen->text(), QStringLiteral("6"));
    for (const SeatRecord& seat : w.state.table.custom)
        EXPECT_EQ(seat.IsDealer, 0);
}

TEST(HandStart, ParkedPlugInFramesGoOutFromTheOwnSeatWithTheCurrentStamp)
{
    HandWorld w;
    // The parked frame has 1 at seat byte 6 and zero stamp bytes; it goes out with the own seat 4
    // and the hand-start frame's stamp 56 78, not the stored 11 22.
    w.state.link.SessionStamp = {0x11, 0x22};
    Frame parked{};
    parked[3] = 45;
    parked[6] = 1;
    parked[8] = 0x04;
    parked[9] = 0x08;
    w.state.link.ParkedPropA = parked;
    w.state.link.ParkedPropB = parked;
    // Only slot B's flag is armed, so slot A goes out and B stays parked.
    w.state.link.ParkPropB = true;

    w.Start(4, {1, 1, 1, 1});
    std::vector<Frame> sent = w.Queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(NonzeroBytes(sent[0]), (FrameBytes{{3, 45}, {6, 4}, {8, 4}, {9, 8}, {260, 0x56}, {261, 0x78}}));
    EXPECT_EQ(w.state.link.ParkedPropA[3], 0);
    EXPECT_EQ(w.state.link.ParkedPropB[3], 45) << "slot B waits while its flag is armed";
    EXPECT_TRUE(w.state.link.ParkPropB);

    // With B's flag cleared and A's armed, the still-parked B goes out, and A's flag is dropped
    // anyway.
    w.state.link.ParkPropB = false;
    w.state.link.ParkPropA = true;
    w.Start(4, {1, 1, 1, 1});
    sent = w.Queued();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], 45);
    EXPECT_FALSE(w.state.link.ParkPropA) << "slot A's flag is cleared at every hand start";
}

TEST(HandStart, ASpectatorResetsTheTableItself)
{
    HandWorld w;
    w.state.launch.SpectatorMode = true;
    w.Start(4, {1, 1, 1, 1});
    // A spectator clears the hand display and resets table and hand state before the same display
    // reset, wall build and dice roll as a player.
    EXPECT_EQ(w.journal.filter(QRegularExpression("^(Clear|Reset|Animate)")),
              (QStringList{"ClearHandDisplay", "ResetTableDisplay", "ResetHandState", "ResetTableDisplay",
                           "AnimateWallBuild", "AnimateDiceRoll 0 1 1 1 1"}));
    EXPECT_EQ(w.state.session.TableReset, -1);
    EXPECT_TRUE(w.state.session.InGame);
}

TEST(HandStart, WealthTextIsTheShownMultiplier)
{
    HandWorld w;
    w.state.session.WealthMultiple = 20;
    // WealthText takes the text of the wealth label, 20 here.
    w.form.table.lbwealth->setText(QStringLiteral("20"));
    w.Start(4, {1, 1, 1, 1});
    EXPECT_EQ(w.state.session.WealthText, QStringLiteral("20"));
    EXPECT_FALSE(w.form.table.lbwealth->isHidden());
    EXPECT_FALSE(w.form.table.Imgwealth->isHidden());
}

TEST(RoundSetup, DealerWindDiceAndWildTileForTheComingHand)
{
    struct Case {
        int seat;
        const char* wind;
    };
    // Seat 8 shows 东, 1 北, 4 南 and 0x32 西; only the low four bits are kept, so 0x32 stores 2. Seat
    // 1 also runs as a spectator.
    for (const Case c : {Case{8, "东"}, Case{1, "北"}, Case{4, "南"}, Case{0x32, "西"}}) {
        SCOPED_TRACE(c.seat);
        HandWorld w;
        w.state.launch.SpectatorMode = c.seat == 1;
        // Bytes 9 and 11 are stored as the two dice as they stand, even 250, and bytes 13 and 15
        // as the wild and indicator tiles.
        Frame frame = ServerFrame(CmdRoundSetup, {{6, c.seat}, {9, 3}, {11, 250}, {13, 0x25}, {15, 0x24}});
        w.Receive(frame);
        EXPECT_EQ(w.form.table.Zhuang->text(), QString::fromUtf8(c.wind));
        EXPECT_FALSE(w.form.table.Zhuang->isHidden());
        EXPECT_FALSE(w.form.table.Host->isHidden());
        const TableState& table = w.state.table;
        EXPECT_EQ(table.DealerSeat, c.seat & 0x0F);
        EXPECT_EQ(table.Dice, (std::array<int16_t, 2>{3, 250}));
        EXPECT_EQ(table.WildTile, 0x25) << "stored after the reset";
        EXPECT_EQ(table.IndicatorTile, 0x24);
        EXPECT_EQ(w.state.session.TableReset, -1);
        EXPECT_EQ(w.journal.filter(QRegularExpression("^(Clear|Reset)")),
                  (QStringList{"ClearHandDisplay", "ResetTableDisplay", "ResetHandState"}));
        for (int i = 0; i < 3; ++i) {
            // The first three toolbar buttons are latched, disabled and given ButtonPicIds 1, 3
            // and 5.
            EXPECT_TRUE(w.state.session.ButtonLatched[i]);
            EXPECT_FALSE(w.form.toolbar.AnNiu[i]->isEnabled());
            EXPECT_EQ(w.form.toolbar.AnNiu[i]->resourceId(), w.state.pictureIds.ButtonPicIds[2 * i + 1].toInt());
        }
    }
}

} // namespace
