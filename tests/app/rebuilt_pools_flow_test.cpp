#include "hand_frames.h"
#include "session_world.h"

#include "doubles/screenshot.h"
#include "table/seat_record.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QRectF>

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
