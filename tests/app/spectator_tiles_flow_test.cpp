#include "doubles/screenshot.h"
#include "hand_frames.h"
#include "session_world.h"
#include "spectator_frames.h"

#include "table/seat_record.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QImage>
#include <QRegularExpression>

#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;
using namespace hand_frames;
using namespace spectator_frames;


// A spectator watching alice (server seat bit 4) is seated at her table by
// the four players' frames.
void WatchAlice(Session& s)
{
    s.Arrive(ServerFrame(CmdLogin, {{11, 0x2A}, {15, 1}}));
    s.Arrive(PlayerWithUserId({.seat = Top, .account = "bob", .username = "Bob"}, 17));
    s.Arrive(PlayerWithUserId({.seat = Left, .account = "carol", .username = "Carol", .sex = 0}, 18));
    s.Arrive(PlayerWithUserId({.seat = Own, .account = "alice", .username = "Alice", .sex = 0}, WatchedUserId));
    s.Arrive(PlayerWithUserId({.seat = Right, .account = "dave", .username = "Dave"}, 19));
}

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

// The spectator joins alice's table in the middle of a hand; the rebuild
// makes the view live. Alice holds fourteen tiles, the others thirteen.
void WatchAliceJoiningAHand(Session& s)
{
    WatchAlice(s);
    s.Arrive(ServerFrame(CmdRoundSetup, {{6, Top}, {9, 5}, {11, 3}, {13, 0x29}, {15, 0x28}}));
    const std::vector<TileCode> filler(13, 0x21);
    s.Arrive(SnapshotFrame(Top, filler));
    s.Arrive(SnapshotFrame(Own, {0x11, 0x12, 0x13, 0x14, 0x23, 0x23, 0x41, 0x42, 0x43, 0x85, 0x85, 0x85, 0x85, 0x17}));
    s.Arrive(SnapshotFrame(Left, filler));
    s.Arrive(SnapshotFrame(Right, filler));
}

const std::vector<TileCode> AliceDeal = {0x23, 0x23, 0x85, 0x85, 0x85, 0x85, 0x11, 0x12, 0x13, 0x41, 0x42, 0x43};

QString ShotName(const char* name, QSize screen)
{
    return u"spectator-%1-%2x%3.png"_s.arg(QLatin1String(name)).arg(screen.width()).arg(screen.height());
}

int BackId(const Session& s, int view)
{
    return s.state.pictureIds.TilePicIds[36 * view + 7].toInt();
}

// A watched hand from its start: the deal of twelve goes face down into all
// four rows in three batches of four, the watched seat's codes kept but
// never shown; draws and discards follow, each discard straight into its
// pool while the view is not live. Kept as a picture at both sizes.
TEST(SpectatorTilesFlow, TheDealDrawsAndDiscardsOfAWatchedHand)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen, WatcherLaunchLine};
        ASSERT_TRUE(s.state.launch.SpectatorMode);
        WatchAlice(s);
        s.Arrive(ServerFrame(CmdHandStart, {{6, Top}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
        s.world.clock.advanceBy(20000);  // the wall is built
        TableState& table = s.state.table;
        ASSERT_EQ(table.custom[0].Seat, Own);
        const int head = table.WallHead;

        s.Arrive(Deal({0x23, 0x23, 0x85, 0x85, 0x85, 0x85, 0x11, 0x12, 0x13, 0x41, 0x42, 0x43}));
        ASSERT_FALSE(s.world.exit.ended());
        EXPECT_EQ(table.WallHead, (head + 48) % 136);
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(seat);
            const SeatRecord& record = table.custom[seat];
            EXPECT_EQ(record.ConcealedCount, 12);
            for (int k = 0; k < 12; ++k) {
                const HandSlot& slot = record.Hand[4 + k];
                EXPECT_EQ(slot.Tile, seat == 0 ? AliceDeal[k] : 0) << k;
                ASSERT_GE(slot.ImageIndex, 0) << k;
                EXPECT_EQ(s.form.table.MJ_Image[slot.ImageIndex]->resourceId(), BackId(s, seat)) << k;
            }
        }
        // The watched row starts at its hand origin, a hand tile a slot.
        const bool small = screen.width() < 1024;
        const SeatRecord& alice = table.custom[0];
        EXPECT_EQ(s.form.table.MJ_Image[alice.Hand[4].ImageIndex]->exactGeometry(),
                  small ? QRectF(39 + 4 * 38, 448, 38, 61) : QRectF(50 + 4 * 48, 574, 48, 78));

        s.Arrive(ServerFrame(CmdWildTile, {{13, 0x29}, {15, 0x28}}));
        const qint64 slept = s.world.clock.sleptMs();
        s.Arrive(Draw(Top));
        s.Arrive(Discard(Top, 0x23));
        s.Arrive(Draw(Left));
        s.Arrive(Discard(Left, 0x41));
        s.Arrive(Draw(Own, 0x15));
        s.Arrive(Discard(Own, 0x15));
        s.Arrive(Draw(Right));
        s.Arrive(Discard(Right, 0x87));
        s.Arrive(Draw(Top));
        EXPECT_EQ(s.world.clock.sleptMs(), slept) << "no hold before the view is live";
        ASSERT_FALSE(s.world.exit.ended());

        // Each discard lies face up at its pool's start, in its seat's view.
        const std::array<QRectF, 4> pools = {
            small ? QRectF(280, 342, 28, 39) : QRectF(358, 438, 36, 50),
            small ? QRectF(224, 186, 38, 27) : QRectF(287, 238, 48, 35),
            small ? QRectF(496, 186, 23, 28) : QRectF(635, 238, 30, 36),
            small ? QRectF(592, 342, 38, 27) : QRectF(758, 438, 48, 35),
        };
        const std::array<TileCode, 4> discards = {0x15, 0x41, 0x23, 0x87};
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(seat);
            const PictureControl* laid = nullptr;
            for (PictureControl* tile : s.form.table.MJ_Image) {
                if (tile->exactGeometry() == pools[seat])
                    laid = tile;
            }
            ASSERT_NE(laid, nullptr);
            EXPECT_TRUE(laid->isVisibleTo(&s.form));
            EXPECT_EQ(laid->resourceId(),
                      s.state.pictureIds.TilePicIds[TilePictureIndex(seat, discards[seat])].toInt());
            EXPECT_EQ(table.custom[seat].ConcealedCount, seat == 2 ? 13 : 12) << "the top seat drew again";
        }
        KeepScreenshot(s.form.grab().toImage(), ShotName("dealt", screen));
        ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
    }
}

// Once the view is live a discard is spoken and held enlarged in the
// table's centre for one second, painted, before it goes to its pool. Kept
// as a picture, taken during the hold, at both sizes.
TEST(SpectatorTilesFlow, ALiveDiscardIsHeldEnlargedInTheCentre)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen, WatcherLaunchLine};
        WatchAliceJoiningAHand(s);
        ASSERT_TRUE(s.state.table.SpectatorLive);
        ASSERT_FALSE(s.world.exit.ended());
        const bool small = screen.width() < 1024;
        ASSERT_EQ(s.form.table.Pic1->size(), small ? QSize(800, 600) : QSize(1024, 768));

        s.Arrive(Draw(Left));
        const SeatRecord& left = s.state.table.custom[1];
        const int drawn = left.Hand[left.FirstConcealed + left.ConcealedCount - 1].ImageIndex;
        ASSERT_GE(drawn, 0);
        PictureControl& tile = *s.form.table.MJ_Image[drawn];
        std::vector<QRectF> held;
        s.world.clock.setSleepWatcher([&](qint64 ms) {
            if (ms != 1000)
                return;
            held.push_back(tile.exactGeometry());
            EXPECT_TRUE(tile.isVisibleTo(&s.form));
            EXPECT_EQ(tile.resourceId(), s.state.pictureIds.TilePicIds[TilePictureIndex(1, 0x85)].toInt());
            KeepScreenshot(s.form.grab().toImage(), ShotName("live-discard", screen));
            ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
        });
        s.world.journal.clear();
        s.Arrive(Discard(Left, 0x85));
        s.world.clock.setSleepWatcher({});

        ASSERT_EQ(held.size(), 1u);
        const QRectF centre = small ? QRectF(377.2, 283.8, 45.6, 32.4) : QRectF(483.2, 363, 57.6, 42);
        EXPECT_DOUBLE_EQ(held[0].left(), centre.left());
        EXPECT_DOUBLE_EQ(held[0].top(), centre.top());
        EXPECT_DOUBLE_EQ(held[0].width(), centre.width());
        EXPECT_DOUBLE_EQ(held[0].height(), centre.height());
        EXPECT_TRUE(s.world.journal.join(u'\n').contains(QRegularExpression(u"play v2710\\d\\d45\\.wav"_s)))
            << s.world.journal.join(u'\n').toStdString();
        EXPECT_EQ(tile.exactGeometry().topLeft(),
                  QPointF(s.state.table.LastDiscardX, s.state.table.LastDiscardY))
            << "then it lies in the left pool";
        EXPECT_EQ(s.state.tick.LastDiscardImage, drawn);
        EXPECT_FALSE(s.world.exit.ended());
    }
}

// A tile dealt to a watched seat whose row is full cannot be laid: the
// spectator ends as on every run-time error, through the lobby. A discard
// from a seat the view holds no tile for is left out, and the table goes on.
TEST(SpectatorTilesFlow, ADrawIntoAFullRowEndsTheSpectatorButAnUnshownDiscardDoesNot)
{
    {
        Session s{nullptr, QSize(1024, 768), WatcherLaunchLine};
        WatchAlice(s);
        s.Arrive(ServerFrame(CmdHandStart, {{6, Top}, {9, 6}, {11, 5}, {13, 3}, {15, 2}}));
        s.world.clock.advanceBy(20000);
        s.Arrive(Discard(Right, 0x85));
        EXPECT_FALSE(s.world.exit.ended());
        s.Arrive(Deal({0x23, 0x23, 0x85, 0x85, 0x85, 0x85, 0x11, 0x12, 0x13, 0x41, 0x42, 0x43}));
        EXPECT_EQ(s.state.table.custom[3].ConcealedCount, 11) << "the right seat counts the discard";
        EXPECT_EQ(s.state.table.custom[0].ConcealedCount, 12);
        EXPECT_FALSE(s.world.exit.ended());
    }
    {
        Session s{nullptr, QSize(1024, 768), WatcherLaunchLine};
        WatchAliceJoiningAHand(s);
        ASSERT_EQ(s.state.table.custom[0].FirstConcealed + s.state.table.custom[0].ConcealedCount, 18);
        ASSERT_FALSE(s.world.exit.ended());
        s.Arrive(Draw(Own, 0x11));
        EXPECT_TRUE(s.world.exit.ended());
    }
}

} // namespace
