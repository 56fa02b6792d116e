#include "hand_frames.h"
#include "session_world.h"

#include "doubles/frame_bytes.h"
#include "doubles/screenshot.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using namespace hand_frames;

FrameBytes Sent(const QByteArray& bytes)
{
    Frame frame{};
    std::copy(bytes.begin(), bytes.end(), frame.begin());
    return NonzeroBytes(frame);
}

class ClaimsFlow : public ::testing::Test {
protected:
    void OpenHand()
    {
        DealTheOpeningHand(s, 0x14);
        s.TakeSent();
    }

    ResourcePictureLoader pictures;
    Session s{&pictures};
};

// The player claims a pung and then a kong by clicking; the server's echoes
// lay the melds at the own seat.
TEST_F(ClaimsFlow, APungAndAKongClaimedByClickingAndLaidByTheServersEcho)
{
    OpenHand();
    s.Arrive(Discard(Top, 0x23));
    s.Arrive(Offer(1 + 8));
    ASSERT_FALSE(s.form.claims.Operation[1]->isHidden());
    emit s.form.claims.Operation[1]->clicked();
    s.world.clock.advanceBy(100);
    QList<QByteArray> sent = s.TakeSent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(Sent(sent[0]), (FrameBytes{{3, 7}, {6, Own}, {9, 8}, {10, 0x20}, {11, 0x23}, {12, 0x20}, {13, 0x23},
                                         {14, 0x20}, {15, 0x23}, {260, 0x12}, {261, 0x34}}));
    emit s.form.claims.Operation[1]->clicked();
    s.world.clock.advanceBy(100);
    EXPECT_TRUE(s.TakeSent().isEmpty()) << "a second click sends nothing";

    s.Arrive(Operation(Own, 8, 0x23));
    const SeatRecord& own = s.state.table.custom[0];
    // The first meld of a hand fills slots 1..3 and moves the concealed row on.
    EXPECT_EQ(own.MeldCursor, 6);
    EXPECT_EQ(own.FirstConcealed, 7);
    EXPECT_EQ(own.ConcealedCount, 11);
    for (int slot : {1, 2, 3}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(own.Hand[slot].Tile, 0x23);
        EXPECT_EQ(own.Hand[slot].Status, SlotPung);
        EXPECT_EQ(s.form.table.MJ_Image[own.Hand[slot].ImageIndex]->exactGeometry().size(), QSizeF(45, 60));
    }

    // The own discard after the pung, then the own draw with a kong offered.
    s.Arrive(Offer(0));
    const TileCode newest = own.Hand[own.FirstConcealed + own.ConcealedCount - 1].Tile;
    emit s.form.table.MJ_Image[own.Hand[own.FirstConcealed + own.ConcealedCount - 1].ImageIndex]->mousePressed(
        Qt::LeftButton);
    s.world.clock.advanceBy(100);
    sent = s.TakeSent();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(Sent(sent[0]), (FrameBytes{{3, 7}, {6, Own}, {9, 1}, {260, 0x12}, {261, 0x34}})) << "the pass";
    EXPECT_EQ(Sent(sent[1]), (FrameBytes{{3, 2}, {6, Own}, {14, 0x40}, {15, newest}, {260, 0x12}, {261, 0x34}}));
    s.Arrive(Discard(Own, newest));
    s.Arrive(Draw(Right));
    s.Arrive(Discard(Right, 0x19 + 0x10));
    s.Arrive(Draw(Top));
    s.Arrive(Discard(Top, 0x49));
    s.Arrive(Draw(Left));
    s.Arrive(Discard(Left, 0x47));
    s.Arrive(Draw(Own, 0x47));
    s.Arrive(Offer(1 + 32));
    emit s.form.claims.Operation[2]->clicked();
    s.world.clock.advanceBy(100);
    sent = s.TakeSent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(Sent(sent[0]), (FrameBytes{{3, 7}, {6, Own}, {9, 32}, {10, 0x20}, {11, 0x85}, {12, 0x20}, {13, 0x85},
                                         {14, 0x20}, {15, 0x85}, {260, 0x12}, {261, 0x34}}));
    s.Arrive(Operation(Own, 32, 0x85));
    // Three slots of the meld row; the fourth tile lies on top of them.
    EXPECT_EQ(own.MeldCursor, 9);
    for (int slot : {4, 5, 6}) {
        EXPECT_EQ(own.Hand[slot].Status, SlotConcealedKong) << slot;
        EXPECT_EQ(own.Hand[slot].Tile, 0x85) << slot;
    }
    EXPECT_FALSE(s.world.exit.ended());
}

// A pung the hand holds no pair for: the click on the button says nothing
// and stops nothing, and when the turn's countdown runs out the offer is
// passed for the player, as if the button had not been clicked.
TEST_F(ClaimsFlow, APungClickWithoutAPairLeavesTheOfferToTheCountdown)
{
    OpenHand();
    s.Arrive(Discard(Top, 0x41));
    s.Arrive(Offer(1 + 8));
    const qint64 offered = s.world.clock.nowMs();
    PictureControl& pung = *s.form.claims.Operation[1];
    ASSERT_TRUE(pung.isVisible() && pung.isEnabled());

    QTest::mouseClick(&pung, Qt::LeftButton);
    s.world.clock.advanceBy(100);

    EXPECT_TRUE(s.TakeSent().isEmpty());
    EXPECT_TRUE(s.state.session.TurnCountdownOn);
    EXPECT_TRUE(s.form.claims.Number->isVisible());
    EXPECT_TRUE(s.form.claims.Time_Img->isVisible());
    for (int i = 1; i < 5; ++i)
        EXPECT_TRUE(s.form.claims.Operation[i]->isVisible()) << i;
    EXPECT_TRUE(pung.isEnabled());
    EXPECT_TRUE(s.form.claims.Operation[4]->isEnabled());

    QList<QByteArray> sent;
    while (sent.isEmpty() && s.world.clock.nowMs() - offered < 12000) {
        s.world.clock.advanceBy(100);
        sent = s.TakeSent();
    }
    // The offer's eight seconds, counted down to none, then the expiry's tick.
    const qint64 expiry = s.world.clock.nowMs() - offered;
    EXPECT_GE(expiry, 8000);
    EXPECT_LE(expiry, 9500);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(Sent(sent[0]), (FrameBytes{{3, 7}, {6, Own}, {9, 1}, {260, 0x12}, {261, 0x34}})) << "the pass";
    EXPECT_TRUE(s.form.claims.Operation[4]->isHidden());
    EXPECT_FALSE(s.world.exit.ended());
}

// A right click through the window: on the turn countdown's digits or its
// clock it passes nothing, on the bare table it passes the offer.
TEST_F(ClaimsFlow, ARightClickOnTheCountdownIsNoPassButOnTheTableIs)
{
    OpenHand();
    s.Arrive(Discard(Top, 0x41));
    s.Arrive(Offer(1 + 8));
    QWindow* window = s.form.windowHandle();
    ASSERT_NE(window, nullptr);
    const auto inWindow = [&](const QWidget& control, QPoint at) { return control.mapTo(&s.form, at); };
    const QWidget& digits = *s.form.claims.Number;
    const QWidget& clock = *s.form.claims.Time_Img;
    ASSERT_TRUE(digits.isVisible() && clock.isVisible());
    const QPoint onDigits = inWindow(digits, digits.rect().center());
    const QPoint onClock = inWindow(clock, QPoint(2, 2));
    ASSERT_EQ(s.form.childAt(onDigits), &digits);
    ASSERT_EQ(s.form.childAt(onClock), &clock);

    for (const QPoint at : {onDigits, onClock}) {
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, at);
        s.world.clock.advanceBy(100);
        EXPECT_TRUE(s.TakeSent().isEmpty());
        EXPECT_TRUE(s.form.claims.Operation[4]->isVisible());
    }

    const QPoint bare = inWindow(*s.form.table.Pic1, QPoint(300, 250));
    ASSERT_EQ(s.form.childAt(bare), s.form.table.Pic1);
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, bare);
    s.world.clock.advanceBy(100);
    const QList<QByteArray> sent = s.TakeSent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(Sent(sent[0]), (FrameBytes{{3, 7}, {6, Own}, {9, 1}, {260, 0x12}, {261, 0x34}})) << "the pass";
    EXPECT_TRUE(s.form.claims.Operation[4]->isHidden());
}

// For a person to look at: melds at all four seats and another seat's bubble,
// at both screen sizes.
TEST(ClaimsFlowPicture, MeldsAtEverySeatWithABubble)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        DealTheOpeningHand(s, 0x29);
        s.Arrive(Discard(Top, 0x23));
        s.Arrive(Offer(1 + 8));
        emit s.form.claims.Operation[1]->clicked();
        s.Arrive(Operation(Own, 8, 0x23));
        s.Arrive(Offer(0));
        const SeatRecord& own = s.state.table.custom[0];
        emit s.form.table.MJ_Image[own.Hand[own.FirstConcealed + own.ConcealedCount - 1].ImageIndex]->mousePressed(Qt::LeftButton);
        s.Arrive(Discard(Own, 0x29));
        s.Arrive(Operation(Right, 8, 0x29));
        s.Arrive(Discard(Right, 0x81));
        s.Arrive(Operation(Top, 8, 0x81));
        s.Arrive(Discard(Top, 0x57 - 0x10));
        s.Arrive(Operation(Left, 8, 0x47));
        EXPECT_FALSE(s.form.seats.Speak[0]->isHidden()) << "the left seat's bubble";
        KeepScreenshot(s.form.grab().toImage(),
                       QStringLiteral("table-claims-%1x%2.png").arg(screen.width()).arg(screen.height()));
        ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
        // Every seat shows its pung; the others' lie face up as that seat sees them.
        const TileCode pungs[4] = {0x23, 0x47, 0x81, 0x29};
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(seat);
            int tiles = 0;
            for (const HandSlot& slot : s.state.table.custom[seat].Hand) {
                if (slot.Status != SlotPung)
                    continue;
                ++tiles;
                EXPECT_EQ(slot.Tile, pungs[seat]);
                const PictureControl& tile = *s.form.table.MJ_Image[slot.ImageIndex];
                EXPECT_TRUE(tile.isVisibleTo(&s.form));
                if (seat > 0) {
                    EXPECT_EQ(tile.resourceId(),
                              s.state.pictureIds.TilePicIds[TilePictureIndex(seat, pungs[seat])].toInt());
                }
            }
            EXPECT_EQ(tiles, 3);
        }
        EXPECT_FALSE(s.world.exit.ended());
    }
}

} // namespace
