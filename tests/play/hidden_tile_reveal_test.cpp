#include "play_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int KongTile = 70;
constexpr int Indicator = 45;

// The table after a win of the left seat, with the wall as the build lays
// it, the right seat's face-down kong tile of the red dragon on control 70,
// and five wall tiles listed by the showdown.
struct RevealWorld : PlayWorld {
    explicit RevealWorld(float scale = 1.0f)
        : PlayWorld(scale)
    {
        TableState& table = state.table;
        table.WinnerSeat = 1;
        const auto layout = WallLayout(scale, scale);
        for (int i = 0; i < WallTiles; ++i)
            Tile(i).setExactGeometry(layout[i]);
        table.HandPickA[0] = 12;
        table.HandPickB[0] = 0x81;
        table.HandPickFlag[0] = 1;
        table.HandPickA[1] = KongTile;
        table.HandPickB[1] = RedDragon;
        table.HandPickFlag[1] = 3;
        table.HandPickCount = 2;
        table.IndicatorImage = Indicator;
        List(37, 40, {37, 34, 40, 41, 42});
        pictures.loads.clear();
    }

    void List(int tail, int head, const std::array<int16_t, 5>& images)
    {
        TableState& table = state.table;
        table.WallTail = static_cast<int16_t>(tail);
        table.WallHead = static_cast<int16_t>(head);
        table.ShowdownTile = {0x11, 0x12, 0x13, 0x14, 0x15};
        table.ShowdownImage = images;
        table.ShowdownCount = 5;
    }

    int TilePicture(int picture) const { return state.pictureIds.TilePicIds[picture].toInt(); }
};

// After the win a click on another seat's face-down kong tile shows its face
// in that seat's view where it lies, once; before the win nothing happens.
TEST(HiddenTileReveal, AFaceDownKongTileTurnsUpWhereItLies)
{
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won);
        RevealWorld w;
        if (!won)
            w.state.table.WinnerSeat = -1;
        const QRectF before = w.Tile(KongTile).exactGeometry();

        PlayWorld::Click(w.Tile(KongTile), Qt::LeftButton);

        EXPECT_EQ(w.Tile(KongTile).exactGeometry(), before);
        if (!won) {
            EXPECT_TRUE(w.pictures.loads.empty());
            EXPECT_EQ(w.state.table.HandPickA[1], KongTile);
            continue;
        }
        EXPECT_EQ(w.Tile(KongTile).resourceId(), w.TilePicture(112));
        EXPECT_EQ(w.pictures.loads, std::vector<int>{w.TilePicture(112)});
        EXPECT_EQ(w.state.table.HandPickA[1], -1);
        EXPECT_EQ(w.state.table.HandPickA[0], 12);
        PlayWorld::Click(w.Tile(KongTile), Qt::LeftButton);
        EXPECT_EQ(w.pictures.loads.size(), 1u);
    }
}

// A listed wall tile joins the row in the table's centre at its place in the
// list, in the own view; a second click leaves it there.
TEST(HiddenTileReveal, AListedWallTileJoinsTheCentreRow)
{
    const struct {
        float scale;
        int image;
        QRectF place;
        int picture;
    } cases[] = {
        {1.0f, 40, QRectF(490, 340, 45, 60), 2},
        {0.78125f, 40, QRectF(490 * 0.78125, 340 * 0.78125, 45 * 0.78125, 60 * 0.78125), 2},
        {1.0f, 42, QRectF(580, 340, 45, 60), 4},
        {1.0f, 34, QRectF(445, 340, 45, 60), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        RevealWorld w(c.scale);
        PlayWorld::Click(w.Tile(c.image), Qt::LeftButton);
        EXPECT_EQ(w.Tile(c.image).exactGeometry(), c.place);
        EXPECT_EQ(w.Tile(c.image).resourceId(), w.TilePicture(c.picture));
        w.Tile(c.image).moveExact(1, 1);
        PlayWorld::Click(w.Tile(c.image), Qt::LeftButton);
        EXPECT_EQ(w.Tile(c.image).exactGeometry().topLeft(), QPointF(1, 1));
        EXPECT_EQ(w.pictures.loads.size(), 1u);
    }
}

// Taking a tile out of the wall moves its neighbours so the wall still looks
// stacked: the indicator lying on the tail, or the upper tile of a stack
// whose lower tile went. Tiles on the top wall that moved down go behind.
TEST(HiddenTileReveal, TheWallClosesTheGap)
{
    using Move = std::pair<int, int>;  // control, onto control
    const struct {
        const char* what;
        int tail;
        int head;
        std::array<int16_t, 5> images;
        int click;
        std::vector<Move> moves;
        int sentBack;  // -1 none
    } cases[] = {
        {"odd tail", 37, 40, {37, 34, 40, 41, 42}, 37, {{Indicator, 37}}, -1},
        {"odd tail on the top wall", 71, 74, {71, 68, 74, 75, 76}, 71, {{Indicator, 71}}, Indicator},
        {"odd tail, the even one", 37, 40, {37, 34, 40, 41, 42}, 34, {}, -1},
        {"even tail, lower tile", 36, 40, {36, 37, 40, 41, 42}, 37, {{Indicator, 36}, {36, 37}}, -1},
        {"even tail, lower tile, top wall", 70, 74, {70, 71, 74, 75, 76}, 71, {{Indicator, 70}, {70, 71}}, 70},
        {"even tail, upper gone", 36, 40, {-1, 37, 40, 41, 42}, 37, {{Indicator, 37}}, -1},
        {"even tail, upper gone, top wall", 70, 74, {-1, 71, 74, 75, 76}, 71, {{Indicator, 71}}, Indicator},
        {"even tail, upper tile", 36, 40, {36, 37, 40, 41, 42}, 36, {{Indicator, 36}}, -1},
        {"even tail, upper tile, top wall", 72, 76, {72, 73, 76, 77, 78}, 72, {{Indicator, 72}}, -1},
        {"head's lower tile", 37, 40, {37, 34, 40, 41, 42}, 41, {{40, 41}}, -1},
        {"head's lower tile, top wall", 71, 74, {71, 68, 74, 75, 76}, 75, {{74, 75}}, 74},
        {"head's lower tile, upper gone", 37, 40, {37, 34, -1, 41, 42}, 41, {}, -1},
        {"head tile itself", 36, 41, {36, 37, 41, 42, 43}, 41, {}, -1},
        {"head's upper tile", 36, 40, {36, 37, 40, 41, 42}, 42, {}, -1},
        {"even tail, head's upper", 36, 40, {36, 37, 40, 41, 42}, 40, {}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RevealWorld w;
        w.List(c.tail, c.head, c.images);
        std::vector<QPointF> expected;
        for (int i = 0; i < WallTiles; ++i)
            expected.push_back(w.Tile(i).exactGeometry().topLeft());
        for (const auto& [moved, onto] : c.moves)
            expected[moved] = expected[onto];
        QObject* back = w.form.table.Pic1->children().first();

        PlayWorld::Click(w.Tile(c.click), Qt::LeftButton);

        for (int i = 0; i < WallTiles; ++i) {
            if (i == c.click)
                continue;
            SCOPED_TRACE(i);
            EXPECT_EQ(w.Tile(i).exactGeometry().topLeft(), expected[i]);
        }
        EXPECT_EQ(w.form.table.Pic1->children().first(), c.sentBack < 0 ? back : &w.Tile(c.sentBack));
        EXPECT_EQ(w.Tile(c.click).exactGeometry().top(), 340);
    }
}

// A listed tile the table cannot show still leaves the wall for the row;
// nothing ends.
TEST(HiddenTileReveal, AStepThatFailsIsLeftOut)
{
    RevealWorld w;
    w.state.table.IndicatorImage = 500;
    w.List(36, 40, {36, 37, 40, 41, 42});
    w.state.table.ShowdownTile[1] = 0;
    PlayWorld::Click(w.Tile(37), Qt::LeftButton);
    EXPECT_EQ(w.exit.count(), 0);
    EXPECT_EQ(w.Tile(37).exactGeometry(), QRectF(445, 340, 45, 60));
    EXPECT_EQ(w.Tile(36).exactGeometry().topLeft(), WallLayout(1, 1)[37].topLeft());
    EXPECT_EQ(w.state.table.ShowdownImage[1], -1);
    EXPECT_TRUE(w.pictures.loads.empty());
}

// The reveal is the last step of a mouse-down: it follows a right-click
// pass, and a countdown that ran out stops it with the rest.
TEST(HiddenTileReveal, ItFollowsThePassUnlessTheTurnTimedOut)
{
    for (const bool timedOut : {false, true}) {
        SCOPED_TRACE(timedOut);
        RevealWorld w;
        w.Offer(false);
        if (timedOut)
            w.state.play.TurnState = TurnTimedOut;
        PlayWorld::Click(w.Tile(41), Qt::RightButton);
        EXPECT_EQ(w.Sent(), timedOut ? std::vector<FrameBytes>{} : std::vector<FrameBytes>{PassFrame()});
        EXPECT_EQ(w.state.table.ShowdownImage[3], timedOut ? 41 : -1);
        EXPECT_EQ(w.Tile(41).exactGeometry().top() == 340, !timedOut);
    }
}

} // namespace
