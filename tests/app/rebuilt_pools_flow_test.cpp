#include "hand_frames.h"
#include "session_world.h"

#include "doubles/screenshot.h"
#include "table/seat_record.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QRectF>

#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace hand_frames;

constexpr int Wild = 0x29;
constexpr int Indicator = 0x28;
constexpr int OwnSeat = 0;
constexpr int LeftSeat = 1;
constexpr int TopSeat = 2;
constexpr int RightSeat = 3;
constexpr int SeatTiles = 13;
// The lying back of the right seat's view.
constexpr int RightLyingBack = 3 * 36 + 8;

// A player back at a running hand: the server sends the hand's dealer, dice
// and wild tile, then a frame per seat, each holding thirteen tiles and the
// seat's face-down discards (own, left, top, right), with a head count that
// leaves an image for each of them.
void RebuildTheHand(Session& s, std::array<int, 4> discards)
{
    SeatTableAndStartHand(s);
    s.Arrive(ServerFrame(CmdRoundSetup, {{6, Top}, {9, 5}, {11, 3}, {13, Wild}, {15, Indicator}}));
    const int head = 4 * SeatTiles + 1 + discards[0] + discards[1] + discards[2] + discards[3];
    const std::vector<TileCode> ownHand = {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x41,
                                           0x42, 0x43, 0x81, 0x82, 0x83, 0x85};
    const std::vector<TileCode> hidden(SeatTiles, 0x21);
    s.Arrive(SnapshotFrame(Own, discards[OwnSeat], head, 135, {}, ownHand));
    s.Arrive(SnapshotFrame(Left, discards[LeftSeat], head, 135, {}, hidden));
    s.Arrive(SnapshotFrame(Top, discards[TopSeat], head, 135, {}, hidden));
    s.Arrive(SnapshotFrame(Right, discards[RightSeat], head, 135, {}, hidden));
    s.TakeSent();
    ASSERT_EQ(s.state.table.SetupCounter, 0);
}

bool InAHand(const TableState& table, int image)
{
    for (const SeatRecord& record : table.custom) {
        for (int k = record.FirstConcealed; k < record.FirstConcealed + record.ConcealedCount; ++k) {
            if (record.Hand[k].ImageIndex == image)
                return true;
        }
    }
    return false;
}

struct ImageView {
    QRectF place;
    bool visible;
    bool operator==(const ImageView&) const = default;
};

std::array<ImageView, 136> ViewOfTheTable(Session& s)
{
    std::array<ImageView, 136> view;
    for (int i = 0; i < 136; ++i) {
        const PictureControl& image = *s.form.table.MJ_Image[i];
        view[i] = {image.exactGeometry(), image.isVisible()};
    }
    return view;
}

// The server rebuilt the hand just after a discard; the next draw must not
// file that discard again: it lies face down in its pool already.
TEST(RebuiltPoolsFlow, TheDrawAfterARebuildLeavesTheFaceDownDiscardsWhereTheyLie)
{
    const struct {
        const char* what;
        std::array<int, 4> discards;
        int drawer;
    } cases[] = {
        {"the latest is the right seat's", {3, 2, 1, 9}, Own},
        {"the latest is the own seat's, filed on the right seat's draw", {2, 0, 0, 0}, Right},
        {"the latest is the left seat's", {0, 4, 0, 0}, Top},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourcePictureLoader pictures;
        Session s{&pictures};
        RebuildTheHand(s, c.discards);
        const TableState& table = s.state.table;
        const std::array<ImageView, 136> before = ViewOfTheTable(s);
        std::array<std::pair<int16_t, int16_t>, 4> cursors;
        for (int seat = 0; seat < 4; ++seat)
            cursors[seat] = {table.custom[seat].PoolX, table.custom[seat].PoolY};
        const std::vector<int16_t> rightList = table.RightDiscardImage;

        s.Arrive(Draw(c.drawer, c.drawer == Own ? 0x31 : 0));
        // A filed discard would blink for a few ticks.
        s.world.clock.advanceBy(2000);

        const std::array<ImageView, 136> after = ViewOfTheTable(s);
        for (int i = 0; i < 136; ++i) {
            if (!InAHand(table, i)) {
                EXPECT_EQ(after[i], before[i]) << "image " << i;
            }
        }
        for (int seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(table.custom[seat].PoolX, cursors[seat].first) << seat;
            EXPECT_EQ(table.custom[seat].PoolY, cursors[seat].second) << seat;
        }
        EXPECT_EQ(table.RightDiscardCount, c.discards[RightSeat]);
        EXPECT_EQ(table.RightDiscardImage, rightList);
        EXPECT_FALSE(s.world.exit.ended());
    }
}

// The server rebuilt the hand just after a discard and a seat claims it: the
// face-down tile leaves its pool for the claimer's meld, and the discarder's
// next discard lies where it lay.
TEST(RebuiltPoolsFlow, AClaimOfTheLatestFaceDownDiscardTakesItOutOfItsPool)
{
    const struct {
        const char* what;
        std::array<int, 4> discards;
        int discarder, claimer;
    } cases[] = {
        {"the right seat's ninth, the first of its second column", {0, 0, 2, 9}, RightSeat, Left},
        {"the left seat's third", {0, 3, 0, 0}, LeftSeat, Top},
        {"the right seat's thirtieth, beyond its list", {0, 0, 0, 30}, RightSeat, Top},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResourcePictureLoader pictures;
        Session s{&pictures};
        RebuildTheHand(s, c.discards);
        const TableState& table = s.state.table;
        const int claimed = s.state.tick.LastDiscardImage;
        ASSERT_GE(claimed, 0);
        const QRectF place = s.form.table.MJ_Image[claimed]->exactGeometry();

        s.Arrive(Operation(c.claimer, 8, 0x21));
        s.world.clock.advanceBy(3000);

        EXPECT_NE(s.form.table.MJ_Image[claimed]->exactGeometry().topLeft(), place.topLeft()) << "in the meld";
        const SeatRecord& discarder = table.custom[c.discarder];
        EXPECT_EQ(QPointF(discarder.PoolX, discarder.PoolY), place.topLeft());
        EXPECT_EQ(table.RightDiscardCount, c.discards[RightSeat] - (c.discarder == RightSeat ? 1 : 0));
        EXPECT_EQ(table.RightDiscardImage.size(), std::min<std::size_t>(c.discards[RightSeat], 24));
        EXPECT_FALSE(s.world.exit.ended());
    }

    // The right seat's claimed tile gives its place and its entry to the
    // seat's next discard.
    ResourcePictureLoader pictures;
    Session s{&pictures};
    RebuildTheHand(s, {0, 0, 2, 9});
    const TableState& table = s.state.table;
    const int claimed = s.state.tick.LastDiscardImage;
    const QRectF place = s.form.table.MJ_Image[claimed]->exactGeometry();
    s.Arrive(Operation(Left, 8, 0x21));
    s.Arrive(Discard(Left, 0x45));
    s.Arrive(Draw(Top));
    s.Arrive(Discard(Top, 0x46));
    s.Arrive(Draw(Right));
    s.Arrive(Discard(Right, 0x47));
    const int next = s.state.tick.LastDiscardImage;
    s.Arrive(Draw(Own, 0x31));
    s.world.clock.advanceBy(2000);
    EXPECT_EQ(s.form.table.MJ_Image[next]->exactGeometry(), place);
    EXPECT_EQ(table.RightDiscardCount, 9);
    ASSERT_EQ(table.RightDiscardImage.size(), 9u);
    EXPECT_EQ(table.RightDiscardImage[8], next);
    EXPECT_FALSE(s.world.exit.ended());
}

// The server counts up to 255 discards a seat; the right seat's pool list
// keeps 24, but every face-down discard lies in the pool, and the seat's next
// discard joins them after the last.
TEST(RebuiltPoolsFlow, ThirtyFaceDownDiscardsOfTheRightSeatAllLieInItsPool)
{
    ResourcePictureLoader pictures;
    Session s{&pictures};
    RebuildTheHand(s, {0, 0, 0, 30});
    const TableState& table = s.state.table;
    const SeatRecord& right = table.custom[RightSeat];
    const double x0 = right.PoolOriginX;
    const double y0 = right.PoolOriginY;
    // Columns of eight, each tile 5 px left of and 18 px above the one
    // before, each column 43 px left of the one before.
    auto placeOf = [&](int k) { return QPointF(x0 - 43 * (k / 8) - 5 * (k % 8), y0 - 18 * (k % 8)); };
    int laid = 0;
    for (int k = 0; k < 30; ++k) {
        for (const PictureControl* image : s.form.table.MJ_Image) {
            if (image->isVisible() && image->exactGeometry() == QRectF(placeOf(k), QSizeF(48, 35)) &&
                image->resourceId() == s.state.pictureIds.TilePicIds[RightLyingBack].toInt()) {
                ++laid;
                break;
            }
        }
    }
    EXPECT_EQ(laid, 30);
    EXPECT_EQ(table.RightDiscardCount, 30);
    EXPECT_EQ(table.RightDiscardImage.size(), 24u);
    EXPECT_EQ(QPointF(right.PoolX, right.PoolY), placeOf(30));
    EXPECT_EQ(QPointF(table.LastDiscardX, table.LastDiscardY), placeOf(29));
    KeepScreenshot(s.form.grab().toImage(), QStringLiteral("table-rebuilt-right-pool-1024x768.png"));

    s.Arrive(Discard(Right, 0x47));
    const int next = s.state.tick.LastDiscardImage;
    s.Arrive(Draw(Own, 0x31));
    s.world.clock.advanceBy(2000);
    EXPECT_EQ(s.form.table.MJ_Image[next]->exactGeometry(), QRectF(placeOf(30), QSizeF(48, 35)));
    EXPECT_EQ(table.RightDiscardCount, 31);
    EXPECT_EQ(table.RightDiscardImage.size(), 24u);
    EXPECT_FALSE(s.world.exit.ended());
}

} // namespace
