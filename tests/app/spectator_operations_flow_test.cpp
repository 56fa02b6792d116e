#include "doubles/screenshot.h"
#include "hand_frames.h"
#include "session_world.h"
#include "spectator_frames.h"

#include "table/seat_record.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QLabel>
#include <QRegularExpression>

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace hand_frames;
using namespace spectator_frames;

constexpr int LeftView = 1;
constexpr int TopView = 2;
constexpr int RightView = 3;

// The hand has taken 56 wall tiles from the head: 53 in the hands, the
// indicator's, and the two discards'; nothing from the tail.
constexpr int RestoredHead = 56;
constexpr int NoTailDraws = 135;

// A spectator watching alice (server seat bit 4) joins her table in the
// middle of a hand, after its start: carol on the left has discarded two tiles, which the
// rebuild lays face down, the latest one on record; the view is live.
// Alice holds fourteen tiles, the others thirteen, every seat the exposed
// ones among them.
void WatchAliceJoiningAHand(Session& s, const std::vector<TileCode>& exposed = {})
{
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    s.Arrive(PlayerWithUserId({.seat = Top, .account = "bob", .username = "Bob"}, 17));
    s.Arrive(PlayerWithUserId({.seat = Left, .account = "carol", .username = "Carol", .sex = 0}, 18));
    s.Arrive(PlayerWithUserId({.seat = Own, .account = "alice", .username = "Alice", .sex = 0}, WatchedUserId));
    s.Arrive(PlayerWithUserId({.seat = Right, .account = "dave", .username = "Dave"}, 19));
    // The hand's dice put the wall's ends; then the wall is built.
    s.Arrive(ServerFrame(CmdHandStart, {{6, Top}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
    s.world.clock.advanceBy(20000);
    s.Arrive(ServerFrame(CmdRoundSetup, {{6, Top}, {9, 5}, {11, 3}, {13, 0x29}, {15, 0x28}}));
    const std::vector<TileCode> filler(13 - exposed.size(), 0x21);
    const std::vector<TileCode> hand{0x11, 0x12, 0x13, 0x14, 0x23, 0x23, 0x41, 0x42, 0x43, 0x85, 0x85, 0x85, 0x85, 0x17};
    const std::vector<TileCode> own(hand.begin() + static_cast<long>(exposed.size()), hand.end());
    s.Arrive(SnapshotFrame(Top, 0, RestoredHead, NoTailDraws, exposed, filler));
    s.Arrive(SnapshotFrame(Own, 0, RestoredHead, NoTailDraws, exposed, own));
    s.Arrive(SnapshotFrame(Left, 2, RestoredHead, NoTailDraws, exposed, filler));
    s.Arrive(SnapshotFrame(Right, 0, RestoredHead, NoTailDraws, exposed, filler));
}

Frame Operation3(int seat, int op, std::array<int, 3> words)
{
    return ServerFrame(CmdOperation, {{6, seat}, {9, op}, {11, words[0]}, {13, words[1]}, {15, words[2]}});
}

QString ShotName(const char* name, QSize screen)
{
    return u"spectator-%1-%2x%3.png"_s.arg(QLatin1String(name)).arg(screen.width()).arg(screen.height());
}

int PictureId(const Session& s, int picture)
{
    return s.state.pictureIds.TilePicIds[picture].toInt();
}

QColor NameColour(Session& s, int seat)
{
    return s.client.scoreBoard().ID[seat]->palette().color(QPalette::WindowText);
}

// The right seat pungs the left seat's latest discard, which the rebuild
// laid face down: the spectator sees dave's bubble with the pung's word
// picture for two painted seconds while dave's voice calls it, then the meld
// face up in dave's first meld slots; carol's next discard goes where the
// claimed one lay. Dave's win then marks the score sheet; carol's second win
// changes nothing. Kept as a picture, taken during the hold, at both sizes.
TEST(SpectatorOperationsFlow, ALiveClaimIsAnnouncedThenLaidOutAndTheFirstWinMarked)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        const double scale = screen.width() / 1024.0;
        ResourcePictureLoader pictures;
        Session s{&pictures, screen, WatcherLaunchLine};
        ASSERT_TRUE(s.state.launch.SpectatorMode);
        WatchAliceJoiningAHand(s);
        ASSERT_TRUE(s.state.table.SpectatorLive);
        ASSERT_FALSE(s.world.exit.ended());
        TableState& table = s.state.table;
        ASSERT_EQ(table.LastDiscardSeat, LeftView);
        const int claimed = s.state.tick.LastDiscardImage;
        ASSERT_GE(claimed, 0);
        const QPoint claimedPlace(table.LastDiscardX, table.LastDiscardY);
        ASSERT_NE(QPoint(table.custom[LeftView].PoolX, table.custom[LeftView].PoolY), claimedPlace);
        // The rebuilt table: every hand face down, carol's two discards lying
        // face down in her pool.
        EXPECT_EQ(s.form.table.MJ_Image[claimed]->resourceId(), PictureId(s, 36 * LeftView + 8));
        EXPECT_EQ(s.form.table.MJ_Image[table.custom[0].Hand[table.custom[0].FirstConcealed].ImageIndex]->resourceId(),
                  PictureId(s, 7));
        KeepScreenshot(s.form.grab().toImage(), ShotName("rebuilt", screen));

        PictureControl& bubble = *s.form.seats.Speak[2];
        PictureControl& words = *s.form.seats.Words;
        std::vector<QRectF> held;
        s.world.clock.setSleepWatcher([&](qint64 ms) {
            if (ms != 2000)
                return;
            held.push_back(bubble.exactGeometry());
            EXPECT_TRUE(bubble.isVisibleTo(&s.form));
            EXPECT_TRUE(words.isVisibleTo(&s.form));
            EXPECT_EQ(words.resourceId(), 183);
            if (held.size() == 1) {
                KeepScreenshot(s.form.grab().toImage(), ShotName("claim-bubble", screen));
                ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
            }
        });
        s.world.journal.clear();
        s.Arrive(Operation(Right, 8, 0x23));

        ASSERT_EQ(held.size(), 1u) << "one hold";
        EXPECT_EQ(held[0].topLeft(), scale == 1 ? QPointF(936, 330) : QPointF(731.25, 257.8125));
        EXPECT_TRUE(s.world.journal.join(u'\n').contains(QRegularExpression(u"play v2710\\d\\d02\\.wav"_s)))
            << s.world.journal.join(u'\n').toStdString();
        EXPECT_TRUE(bubble.isHidden());
        EXPECT_TRUE(words.isHidden());
        const SeatRecord& dave = table.custom[RightView];
        for (int slot = 2; slot <= 4; ++slot) {
            EXPECT_EQ(dave.Hand[slot].Status, SlotPung) << slot;
            EXPECT_EQ(dave.Hand[slot].Tile, 0x23) << slot;
            EXPECT_EQ(s.form.table.MJ_Image[dave.Hand[slot].ImageIndex]->resourceId(),
                      PictureId(s, TilePictureIndex(RightView, 0x23)))
                << slot;
        }
        EXPECT_EQ(dave.Hand[4].ImageIndex, claimed);
        EXPECT_EQ(QPoint(table.custom[LeftView].PoolX, table.custom[LeftView].PoolY), claimedPlace);

        // Carol's next discard lies where the claimed one lay.
        s.world.clock.setSleepWatcher({});
        s.Arrive(Draw(Left));
        s.Arrive(Discard(Left, 0x44));
        EXPECT_EQ(s.form.table.MJ_Image[s.state.tick.LastDiscardImage]->exactGeometry().topLeft(),
                  QPointF(claimedPlace));

        s.Arrive(Operation(Right, 128, 0x44));
        const QColor green(0, 255, 0);
        const QColor red(255, 0, 0);
        EXPECT_EQ(table.WinnerSeat, RightView);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(NameColour(s, seat), seat == RightView ? red : green) << seat;
        s.Arrive(Operation(Left, 128, 0x44));
        EXPECT_EQ(table.WinnerSeat, RightView);
        for (int seat = 0; seat < 4; ++seat)
            EXPECT_EQ(NameColour(s, seat), seat == RightView ? red : green) << seat;
        EXPECT_FALSE(s.world.exit.ended());
    }
}

// Claims and kongs at all four seats of a live watched table, kept as a
// picture at both sizes: dave pungs alice's discard, alice pungs dave's,
// carol chows alice's, bob declares a concealed kong, carol lays out two red
// dragons and dave kongs carol's discard.
TEST(SpectatorOperationsFlow, MeldsAtAllFourSeats)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        const bool small = screen.width() < 1024;
        ResourcePictureLoader pictures;
        Session s{&pictures, screen, WatcherLaunchLine};
        WatchAliceJoiningAHand(s);
        s.Arrive(Discard(Own, 0x17));
        s.Arrive(Operation(Right, 8, 0x17));
        s.Arrive(Discard(Right, 0x23));
        s.Arrive(Operation(Own, 8, 0x23));
        s.Arrive(Discard(Own, 0x43));
        s.Arrive(Operation3(Left, 4, {0x41, 0x42, 0x43}));
        s.Arrive(Discard(Left, 0x86));
        s.Arrive(Draw(Top));
        s.Arrive(Operation(Top, 32, 0x47));
        // Bob's replacement comes from the wall's tail.
        const int tail = s.state.table.WallTail;
        s.Arrive(Draw(Top));
        const SeatRecord& bob = s.state.table.custom[TopView];
        EXPECT_EQ(bob.Hand[bob.FirstConcealed + bob.ConcealedCount - 1].ImageIndex, tail);
        s.Arrive(Discard(Top, 0x83));
        for (int kong = 0; kong < 2; ++kong) {
            s.Arrive(Draw(Left));
            s.Arrive(Operation(Left, 64, 0x15));
        }
        s.Arrive(Draw(Left));
        s.Arrive(Discard(Left, 0x44));
        s.Arrive(Operation(Right, 16, 0x44));
        s.Arrive(Draw(Right));
        s.Arrive(Discard(Right, 0x45));
        ASSERT_FALSE(s.world.exit.ended());

        const TableState& table = s.state.table;
        auto at = [&](int seat, int slot) {
            return s.form.table.MJ_Image[table.custom[seat].Hand[slot].ImageIndex]->exactGeometry();
        };
        // Alice's pung in slots 1..3, face up along her row.
        EXPECT_EQ(at(0, 1), small ? QRectF(39 + 33.4375, 448, 35, 44) : QRectF(93, 574, 45, 56));
        EXPECT_EQ(s.form.table.MJ_Image[table.custom[0].Hand[3].ImageIndex]->resourceId(),
                  PictureId(s, TilePictureIndex(0, 0x23)));
        // Carol's chow below her two red dragons, the second above the first.
        EXPECT_EQ(at(LeftView, 2), small ? QRectF(109.1875, 160.4375, 35, 27) : QRectF(140, 206, 45, 35));
        const int olderRed = table.SpecialKongImage[LeftView][0];
        const int newerRed = table.SpecialKongImage[LeftView][1];
        EXPECT_EQ(s.form.table.MJ_Image[olderRed]->exactGeometry().topLeft(),
                  small ? QPointF(117, 133) : QPointF(150, 170));
        EXPECT_EQ(s.form.table.MJ_Image[newerRed]->exactGeometry().topLeft(),
                  small ? QPointF(117, 133 - 14.0625) : QPointF(150, 152));
        // Bob's concealed kong face down, its fourth tile over the middle.
        EXPECT_EQ(s.form.table.MJ_Image[table.custom[TopView].Hand[3].ImageIndex]->resourceId(), PictureId(s, 80));
        // Dave's pung, then his kong of carol's 4 of characters.
        EXPECT_EQ(at(RightView, 2), small ? QRectF(722.375, 386.5625, 35, 27) : QRectF(925, 494, 45, 35));
        EXPECT_EQ(s.form.table.MJ_Image[table.custom[RightView].Hand[7].ImageIndex]->resourceId(),
                  PictureId(s, TilePictureIndex(RightView, 0x44)));
        KeepScreenshot(s.form.grab().toImage(), ShotName("melds", screen));
        ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
    }
}

// Where a seat's one-tile kong of tile lies against its pung's middle tile,
// and whether it shows the tile's face in front of that tile. The seat
// draws first unless it holds fourteen tiles (one pung and eleven).
struct KongOnPung {
    QPointF offset;
    bool faceUp = false;
    bool inFront = false;
};

KongOnPung LayOneTileKong(Session& s, int seatBit, int view, int middleSlot, TileCode tile)
{
    const SeatRecord& seat = s.state.table.custom[view];
    const int middle = seat.Hand[middleSlot].ImageIndex;
    EXPECT_EQ(s.form.table.MJ_Image[middle]->resourceId(), PictureId(s, TilePictureIndex(view, tile)))
        << "the pung's middle tile";
    if (seat.ConcealedCount < 11)
        s.Arrive(Draw(seatBit));
    s.Arrive(Operation(seatBit, 64, tile));
    const int kong = seat.Hand[seat.MeldCursor - 2].ImageIndex;
    const PictureControl& fourth = *s.form.table.MJ_Image[kong];
    const QObjectList& stacking = s.form.table.Pic1->children();
    return {fourth.exactGeometry().topLeft() - s.form.table.MJ_Image[middle]->exactGeometry().topLeft(),
            fourth.resourceId() == PictureId(s, TilePictureIndex(view, tile)),
            stacking.indexOf(&fourth) > stacking.indexOf(s.form.table.MJ_Image[middle])};
}

// A one-tile kong on a pung the rebuild laid out (in the slots a claim
// gives it: 1 to 3 of the watched seat, 2 to 4 of the others) lies on that
// pung's middle tile as a kong on a pung claimed live does: face up, in
// front, right above it, at every seat and both sizes.
TEST(SpectatorOperationsFlow, AOneTileKongOnARebuiltPungLiesOnItsMiddleTileAsOnALiveOne)
{
    constexpr TileCode Pung = 0x23;
    const int seatBits[4] = {Own, Left, Top, Right};
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        // Each seat in turn pungs the discard before it, then discards.
        Session live{nullptr, screen, WatcherLaunchLine};
        WatchAliceJoiningAHand(live);
        live.Arrive(Discard(Own, 0x17));
        for (const int bit : {Right, Own, Left, Top}) {
            live.Arrive(Operation(bit, 8, Pung));
            live.Arrive(Discard(bit, 0x21));
        }
        Session rebuilt{nullptr, screen, WatcherLaunchLine};
        WatchAliceJoiningAHand(rebuilt, {Pung, Pung, Pung});
        ASSERT_FALSE(live.world.exit.ended());
        ASSERT_FALSE(rebuilt.world.exit.ended());

        for (int view = 0; view < 4; ++view) {
            SCOPED_TRACE(view);
            const KongOnPung onLive = LayOneTileKong(live, seatBits[view], view, view == 0 ? 2 : 3, Pung);
            const KongOnPung onRebuilt = LayOneTileKong(rebuilt, seatBits[view], view, view == 0 ? 2 : 3, Pung);
            EXPECT_EQ(onLive.offset, QPointF(0, -(view % 2 == 0 ? 18 : 17) * live.state.scale.ScaleY));
            EXPECT_EQ(onRebuilt.offset, onLive.offset);
            EXPECT_TRUE(onLive.faceUp && onLive.inFront);
            EXPECT_TRUE(onRebuilt.faceUp) << "not left face down in the row";
            EXPECT_TRUE(onRebuilt.inFront);
        }
        EXPECT_FALSE(live.world.exit.ended());
        EXPECT_FALSE(rebuilt.world.exit.ended());
    }
}

struct BadOperation {
    const char* what;
    std::vector<Frame> frames;  // the last one cannot be shown
};

// A claim the spectator's slots or stacks cannot hold, or a tile word with
// no picture, ends the spectator as every run-time error does: the lobby is
// restored and the program ends; nothing is written out of bounds.
TEST(SpectatorOperationsFlow, AClaimPastTheHandsSlotsStacksOrPicturesEndsTheSpectator)
{
    const BadOperation cases[] = {
        // Alice holds fourteen tiles: a pung would move one to slot 18.
        {"pung past slot 17", {Operation(Own, 8, 0x23)}},
        // Rank 0 has no face in the watched view.
        {"face before the first picture", {Discard(Own, 0x17), Operation3(Own, 4, {0x10, 0x10, 0x10})}},
    };
    for (const BadOperation& c : cases) {
        SCOPED_TRACE(c.what);
        Session s{nullptr, QSize(1024, 768), WatcherLaunchLine};
        WatchAliceJoiningAHand(s);
        for (const Frame& frame : c.frames) {
            ASSERT_FALSE(s.world.exit.ended());
            s.Arrive(frame);
        }
        EXPECT_TRUE(s.world.exit.ended());
    }
    // Twelve red dragons fill carol's row of SpecialKongImage; a thirteenth
    // has no place.
    Session s{nullptr, QSize(1024, 768), WatcherLaunchLine};
    WatchAliceJoiningAHand(s);
    for (int kong = 1; kong <= 13; ++kong) {
        SCOPED_TRACE(kong);
        s.Arrive(Draw(Left));
        s.Arrive(Operation(Left, 64, 0x15));
        EXPECT_EQ(s.world.exit.ended(), kong == 13);
    }
}

} // namespace
