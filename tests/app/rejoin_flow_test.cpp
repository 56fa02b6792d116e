#include "hand_frames.h"
#include "session_world.h"

#include "doubles/screenshot.h"
#include "table/seat_record.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace hand_frames;

constexpr int Wild = 0x29;
constexpr int Indicator = 0x28;
constexpr int WallImages = 136;

// The hand up to the own draw: both tables see it.
void PlayUntilTheOwnDraw(Session& s)
{
    DealTheOpeningHand(s, 0x14);
    s.Arrive(ServerFrame(CmdWildTile, {{13, Wild}, {15, Indicator}}));
    s.Arrive(Discard(Top, 0x47));
    s.Arrive(Draw(Left));
    s.Arrive(Discard(Left, 0x81));
    s.Arrive(Draw(Own, 0x17));
    s.TakeSent();
}

// The player discards the tile it drew.
void DiscardTheOwnDraw(Session& s)
{
    s.Arrive(Offer(0));
    const SeatRecord& own = s.state.table.custom[0];
    emit s.form.table.MJ_Image[own.Hand[own.FirstConcealed + own.ConcealedCount - 1].ImageIndex]->mousePressed(
        Qt::LeftButton);
    s.world.clock.advanceBy(100);
    s.Arrive(Discard(Own, 0x17));
}

// What the rejoining player misses: its own discard, which the right seat
// pungs, and a round of draws and discards that files them into the pools.
void PlayTheOutage(Session& s)
{
    DiscardTheOwnDraw(s);
    s.Arrive(Operation(Right, 8, 0x17));
    s.Arrive(Discard(Right, 0x88));
    s.Arrive(Draw(Top));
    s.Arrive(Discard(Top, 0x26));
    s.Arrive(Draw(Left));
    s.TakeSent();
}

// The connection drops; the client reconnects in virtual time and the server
// takes it back.
void LoseAndRejoin(Session& s)
{
    ASSERT_TRUE(s.DropAndReconnect());
    const QList<QByteArray> sent = s.TakeSent();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0][3], CmdReconnect);
    s.Arrive(ServerFrame(CmdReconnectResult, {{15, 1}}));
    ASSERT_TRUE(s.state.session.LoggedIn);
}

// A meld tile as the player sees it: its code and the picture it shows.
struct MeldTile {
    TileCode tile;
    int picture;
    bool operator==(const MeldTile&) const = default;
    auto operator<=>(const MeldTile&) const = default;
};

std::vector<MeldTile> MeldTiles(Session& s, int seat)
{
    const SeatRecord& record = s.state.table.custom[seat];
    std::vector<MeldTile> tiles;
    for (int k = 0; k < record.FirstConcealed && k < HandSlotCount; ++k) {
        const HandSlot& slot = record.Hand[k];
        if (slot.Status < SlotChow || slot.ImageIndex < 0)
            continue;
        const PictureControl& image = *s.form.table.MJ_Image[slot.ImageIndex];
        EXPECT_TRUE(image.isVisible()) << "seat " << seat << " slot " << k;
        tiles.push_back({slot.Tile, image.resourceId()});
    }
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// Where a seat's meld tiles lie, left and top, in order.
std::vector<std::pair<double, double>> MeldPlaces(Session& s, int seat)
{
    const SeatRecord& record = s.state.table.custom[seat];
    std::vector<std::pair<double, double>> places;
    for (int k = 0; k < record.FirstConcealed && k < HandSlotCount; ++k) {
        const HandSlot& slot = record.Hand[k];
        if (slot.Status < SlotChow || slot.ImageIndex < 0)
            continue;
        const QRectF at = s.form.table.MJ_Image[slot.ImageIndex]->exactGeometry();
        places.push_back({at.left(), at.top()});
    }
    std::sort(places.begin(), places.end());
    return places;
}

// The discards lying in a seat's pool: the shown tiles between the pool's
// origin and the place of its next discard (every pool here is shorter than
// a line).
int PoolTiles(Session& s, int seat)
{
    const SeatRecord& record = s.state.table.custom[seat];
    const int left = std::min(record.PoolOriginX, record.PoolX);
    const int right = std::max(record.PoolOriginX, record.PoolX);
    const int top = std::min(record.PoolOriginY, record.PoolY);
    const int bottom = std::max(record.PoolOriginY, record.PoolY);
    int count = 0;
    for (PictureControl* image : s.form.table.MJ_Image) {
        const QPointF at = image->exactGeometry().topLeft();
        if (!image->isVisible() || at == QPointF(record.PoolX, record.PoolY))
            continue;
        if (at.x() >= left && at.x() <= right && at.y() >= top && at.y() <= bottom)
            ++count;
    }
    return count;
}

void SaveScreenshot(Session& s, const char* name, QSize screen)
{
    KeepScreenshot(s.form.grab().toImage(), QStringLiteral("table-rejoin-%1-%2x%3.png")
                                                .arg(QLatin1String(name))
                                                .arg(screen.width())
                                                .arg(screen.height()));
    ExpectTableLaidOut(s.form, s.state.scale.ScaleX);
}

// The player loses the connection in the middle of a hand, reconnects, and
// the server puts the running hand back with the dealer and dice and four
// snapshot frames that describe the table of a client that never dropped.
// The rebuilt table must then be that table, and both go on alike.
TEST(RejoinFlow, TheRebuiltTableIsTheTableThatNeverDropped)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader livePictures;
        ResourcePictureLoader rebuiltPictures;
        Session live{&livePictures, screen};
        Session rebuilt{&rebuiltPictures, screen};
        TableState& a = live.state.table;
        TableState& b = rebuilt.state.table;

        PlayUntilTheOwnDraw(live);
        PlayUntilTheOwnDraw(rebuilt);
        ASSERT_EQ(a.WallHead, b.WallHead);
        const int wallStart = (a.WallHead - 48 - 5 - 1 - 2 + WallImages) % WallImages;
        PlayTheOutage(live);
        LoseAndRejoin(rebuilt);

        // Deal 48, five draws to open, the indicator, four more draws; no kong
        // has drawn from the tail.
        constexpr int HeadCount = 48 + 5 + 1 + 4;
        constexpr int TailValue = 135;
        ASSERT_EQ(a.WallHead, (wallStart + HeadCount) % WallImages);
        const std::vector<TileCode> ownHand = {0x43, 0x42, 0x41, 0x14, 0x13, 0x12, 0x11,
                                               0x85, 0x85, 0x85, 0x85, 0x23, 0x23};
        const std::vector<int> discards = {0, 1, 2, 1};
        // Tiles the server knows and the other seats' clients never show.
        auto filler = [](int count) { return std::vector<TileCode>(count, 0x21); };
        ASSERT_EQ(a.custom[0].ConcealedCount, 13);
        ASSERT_EQ(a.custom[1].ConcealedCount, 14);
        ASSERT_EQ(a.custom[2].ConcealedCount, 13);
        ASSERT_EQ(a.custom[3].ConcealedCount, 10);
        for (int seat = 0; seat < 4; ++seat)
            ASSERT_EQ(PoolTiles(live, seat), discards[seat]) << seat;

        rebuilt.Arrive(ServerFrame(CmdRoundSetup, {{6, Top}, {9, 5}, {11, 3}, {13, Wild}, {15, Indicator}}));
        // Not in seat order: each frame names its seat.
        rebuilt.Arrive(SnapshotFrame(Right, 1, HeadCount, TailValue, {0x17, 0x17, 0x17}, filler(10)));
        rebuilt.Arrive(SnapshotFrame(Own, 0, HeadCount, TailValue, {}, ownHand));
        rebuilt.Arrive(SnapshotFrame(Top, 2, HeadCount, TailValue, {}, filler(13)));
        rebuilt.Arrive(SnapshotFrame(Left, 1, HeadCount, TailValue, {}, filler(14)));
        ASSERT_FALSE(rebuilt.world.exit.ended());
        EXPECT_EQ(b.SetupCounter, 0);

        EXPECT_EQ(b.WallHead, a.WallHead);
        EXPECT_EQ(b.WallTail, a.WallTail);
        EXPECT_EQ(b.WildTile, Wild);
        EXPECT_EQ(b.IndicatorTile, Indicator);
        EXPECT_EQ(b.IndicatorImage, a.IndicatorImage);
        const PictureControl& liveIndicator = *live.form.table.MJ_Image[a.IndicatorImage];
        const PictureControl& rebuiltIndicator = *rebuilt.form.table.MJ_Image[b.IndicatorImage];
        EXPECT_EQ(rebuiltIndicator.resourceId(), liveIndicator.resourceId());
        // The rebuilt indicator stands above the tail by whole design
        // pixels at either scale, the live one by scaled pixels.
        const double raise = std::array<double, 4>{22, 20, 16, 20}[a.WallTail / 34];
        const QRectF liveAt = liveIndicator.exactGeometry();
        EXPECT_EQ(rebuiltIndicator.exactGeometry(),
                  liveAt.translated(0, raise * live.state.scale.ScaleY - raise));
        EXPECT_TRUE(rebuiltIndicator.isVisible());
        EXPECT_EQ(rebuilt.form.table.CB_Image->resourceId(), live.form.table.CB_Image->resourceId());
        EXPECT_TRUE(rebuilt.form.table.CB_Image->isVisible());

        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(seat);
            EXPECT_EQ(MeldTiles(rebuilt, seat), MeldTiles(live, seat));
            // The rebuild fills other slots than the claim (the meld row's
            // cursor against the claim's own) and steps by unscaled pixels,
            // so the places agree only at full scale.
            if (screen.width() == 1024) {
                EXPECT_EQ(MeldPlaces(rebuilt, seat), MeldPlaces(live, seat));
            }
            EXPECT_EQ(b.custom[seat].ConcealedCount, a.custom[seat].ConcealedCount);
            EXPECT_EQ(b.custom[seat].RedKongCount, a.custom[seat].RedKongCount);
            EXPECT_EQ(b.custom[seat].WildKongCount, a.custom[seat].WildKongCount);
            // The rebuilt discards lie face down: their number and the place
            // of the next one match, their faces do not.
            EXPECT_EQ(PoolTiles(rebuilt, seat), discards[seat]);
            EXPECT_EQ(b.custom[seat].PoolX, a.custom[seat].PoolX);
            EXPECT_EQ(b.custom[seat].PoolY, a.custom[seat].PoolY);
        }
        EXPECT_EQ(b.RightDiscardCount, a.RightDiscardCount);
        ASSERT_EQ(MeldTiles(live, 3).size(), 3u);
        EXPECT_EQ(MeldTiles(live, 3)[0].tile, 0x17);

        // The rebuilt own hand stands face down in the server's order; the
        // live one is sorted face up. The codes are the same tiles.
        const SeatRecord& own = b.custom[0];
        std::vector<TileCode> rebuiltHand;
        for (int k = own.FirstConcealed; k < own.FirstConcealed + own.ConcealedCount; ++k)
            rebuiltHand.push_back(own.Hand[k].Tile);
        EXPECT_EQ(rebuiltHand, ownHand);
        std::vector<TileCode> liveHand;
        const SeatRecord& liveOwn = a.custom[0];
        for (int k = liveOwn.FirstConcealed; k < liveOwn.FirstConcealed + liveOwn.ConcealedCount; ++k)
            liveHand.push_back(liveOwn.Hand[k].Tile);
        std::sort(rebuiltHand.begin(), rebuiltHand.end());
        std::sort(liveHand.begin(), liveHand.end());
        EXPECT_EQ(rebuiltHand, liveHand);

        SaveScreenshot(live, "live", screen);
        SaveScreenshot(rebuilt, "rebuilt", screen);

        // Both go on alike: the next discard joins the left pool after the
        // tiles there, and the own draw takes the same wall image.
        for (Session* s : {&live, &rebuilt}) {
            s->Arrive(Discard(Left, 0x45));
            s->Arrive(Draw(Own, 0x31));
            // The filed discard blinks a few ticks.
            s->world.clock.advanceBy(2000);
        }
        EXPECT_EQ(b.WallHead, a.WallHead);
        EXPECT_EQ(PoolTiles(live, 1), 2);
        EXPECT_EQ(PoolTiles(rebuilt, 1), 2);
        EXPECT_EQ(b.custom[1].PoolY, a.custom[1].PoolY);
        const int drawnB = own.Hand[own.FirstConcealed + own.ConcealedCount - 1].ImageIndex;
        const int drawnA = liveOwn.Hand[liveOwn.FirstConcealed + liveOwn.ConcealedCount - 1].ImageIndex;
        EXPECT_EQ(drawnB, drawnA);
        EXPECT_FALSE(live.world.exit.ended());
        EXPECT_FALSE(rebuilt.world.exit.ended());
    }
}

// What the rejoining player misses when kongs draw from the wall's tail: the
// right seat pungs the own discard and declares a one-tile kong of the red
// dragon; with a second kong the top seat declares one of the wild tile.
// Each kong's replacement comes from the tail.
void PlayTheOutageWithKongs(Session& s, int kongs)
{
    DiscardTheOwnDraw(s);
    s.Arrive(Operation(Right, 8, 0x17));
    s.Arrive(Operation(Right, 64, 0x15));
    s.Arrive(Draw(Right));
    s.Arrive(Discard(Right, 0x88));
    s.Arrive(Draw(Top));
    if (kongs == 2) {
        s.Arrive(Operation(Top, 64, Wild));
        s.Arrive(Draw(Top));
    }
    s.Arrive(Discard(Top, 0x26));
    s.Arrive(Draw(Left));
    // The filed discard blinks a few ticks.
    s.world.clock.advanceBy(2000);
    s.TakeSent();
}

// Control by control: the same tile controls are shown, the same ones stand
// in the wall, and those show the same back.
void ExpectTheSameWall(Session& live, Session& rebuilt)
{
    const auto wall = WallLayout(live.state.scale.ScaleX, live.state.scale.ScaleY);
    for (int i = 0; i < WallImages; ++i) {
        const PictureControl& a = *live.form.table.MJ_Image[i];
        const PictureControl& b = *rebuilt.form.table.MJ_Image[i];
        EXPECT_EQ(b.isVisible(), a.isVisible()) << "image " << i;
        const bool liveWall = a.isVisible() && a.exactGeometry() == wall[i];
        const bool rebuiltWall = b.isVisible() && b.exactGeometry() == wall[i];
        EXPECT_EQ(rebuiltWall, liveWall) << "image " << i << " in the wall";
        if (liveWall && rebuiltWall) {
            EXPECT_EQ(b.resourceId(), a.resourceId()) << "image " << i;
        }
    }
}

// The image of a seat's newest concealed tile.
int NewestTileImage(Session& s, int seat)
{
    const SeatRecord& record = s.state.table.custom[seat];
    return record.Hand[record.FirstConcealed + record.ConcealedCount - 1].ImageIndex;
}

// After kongs have drawn from the tail, the rebuilt table lays the hand's
// tiles on the images the hand drew from the head and then from the tail,
// so its wall is the live wall: no wall tile lies in a pool, no drawn tile
// is missing from the wall, and the next draws take what the live table
// takes, from the head and from the tail.
TEST(RejoinFlow, AfterKongsTheRebuiltWallAndPoolsAreThoseOfTheTableThatNeverDropped)
{
    for (const int kongs : {1, 2}) {
        for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
            SCOPED_TRACE(testing::Message() << kongs << " kongs at " << screen.width());
            ResourcePictureLoader livePictures;
            ResourcePictureLoader rebuiltPictures;
            Session live{&livePictures, screen};
            Session rebuilt{&rebuiltPictures, screen};
            TableState& a = live.state.table;
            TableState& b = rebuilt.state.table;

            PlayUntilTheOwnDraw(live);
            PlayUntilTheOwnDraw(rebuilt);
            PlayTheOutageWithKongs(live, kongs);
            LoseAndRejoin(rebuilt);

            // The head count is that of the hand without kongs; each
            // replacement draw takes one from the tail value.
            constexpr int HeadCount = 48 + 5 + 1 + 4;
            const int tailValue = 135 - kongs;
            const std::vector<int> discards = {0, 1, 2, 1};
            auto filler = [](int count) { return std::vector<TileCode>(count, 0x21); };
            ASSERT_EQ(a.custom[2].ConcealedCount, 13);
            ASSERT_EQ(a.custom[3].ConcealedCount, 10);
            ASSERT_EQ(a.custom[3].RedKongCount, 1);
            ASSERT_EQ(a.custom[2].WildKongCount, kongs == 2 ? 1 : 0);

            rebuilt.Arrive(ServerFrame(CmdRoundSetup, {{6, Top}, {9, 5}, {11, 3}, {13, Wild}, {15, Indicator}}));
            rebuilt.Arrive(SnapshotFrame(Right, 1, HeadCount, tailValue, {0x15, 0x17, 0x17, 0x17}, filler(10)));
            rebuilt.Arrive(SnapshotFrame(Own, 0, HeadCount, tailValue, {},
                                         {0x43, 0x42, 0x41, 0x14, 0x13, 0x12, 0x11, 0x85, 0x85, 0x85, 0x85, 0x23,
                                          0x23}));
            rebuilt.Arrive(SnapshotFrame(Top, 2, HeadCount, tailValue, kongs == 2 ? std::vector<TileCode>{Wild}
                                                                                  : std::vector<TileCode>{},
                                         filler(13)));
            rebuilt.Arrive(SnapshotFrame(Left, 1, HeadCount, tailValue, {}, filler(14)));
            ASSERT_FALSE(rebuilt.world.exit.ended());

            EXPECT_EQ(b.WallHead, a.WallHead);
            EXPECT_EQ(b.WallTail, a.WallTail);
            ExpectTheSameWall(live, rebuilt);
            const PictureControl& liveIndicator = *live.form.table.MJ_Image[a.IndicatorImage];
            const PictureControl& rebuiltIndicator = *rebuilt.form.table.MJ_Image[b.IndicatorImage];
            EXPECT_EQ(rebuiltIndicator.resourceId(), liveIndicator.resourceId());
            EXPECT_TRUE(rebuiltIndicator.isVisible());
            for (int seat = 0; seat < 4; ++seat) {
                SCOPED_TRACE(seat);
                EXPECT_EQ(MeldTiles(rebuilt, seat), MeldTiles(live, seat));
                EXPECT_EQ(b.custom[seat].ConcealedCount, a.custom[seat].ConcealedCount);
                EXPECT_EQ(b.custom[seat].RedKongCount, a.custom[seat].RedKongCount);
                EXPECT_EQ(b.custom[seat].WildKongCount, a.custom[seat].WildKongCount);
                EXPECT_EQ(PoolTiles(live, seat), discards[seat]);
                EXPECT_EQ(PoolTiles(rebuilt, seat), discards[seat]);
                EXPECT_EQ(b.custom[seat].PoolX, a.custom[seat].PoolX);
                EXPECT_EQ(b.custom[seat].PoolY, a.custom[seat].PoolY);
            }
            EXPECT_EQ(b.RightDiscardCount, a.RightDiscardCount);

            // Both go on alike: the right seat kongs the left seat's discard
            // and draws its replacement from the tail, then the own draw
            // comes from the head; every pool keeps its tiles.
            for (Session* s : {&live, &rebuilt}) {
                s->Arrive(Discard(Left, 0x45));
                s->Arrive(Operation(Right, 16, 0x45));
                s->Arrive(Draw(Right));
            }
            EXPECT_EQ(b.WallTail, a.WallTail);
            EXPECT_EQ(NewestTileImage(rebuilt, 3), NewestTileImage(live, 3)) << "the replacement from the tail";
            for (Session* s : {&live, &rebuilt}) {
                s->Arrive(Discard(Right, 0x88));
                s->Arrive(Draw(Own, 0x31));
                s->world.clock.advanceBy(2000);
            }
            EXPECT_EQ(b.WallHead, a.WallHead);
            EXPECT_EQ(NewestTileImage(rebuilt, 0), NewestTileImage(live, 0)) << "the draw from the head";
            ExpectTheSameWall(live, rebuilt);
            for (int seat = 0; seat < 4; ++seat)
                EXPECT_EQ(PoolTiles(rebuilt, seat), PoolTiles(live, seat)) << seat;
            EXPECT_FALSE(live.world.exit.ended());
            EXPECT_FALSE(rebuilt.world.exit.ended());
        }
    }
}

} // namespace
