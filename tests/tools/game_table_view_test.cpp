#include "protocol/frame.h"
#include "protocol/tiles.h"
#include "table_server/game_table.h"
#include "table_server/table_view.h"

#include "tools/game_table_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

using namespace game_table_test;

using Viewed = std::vector<std::pair<Frame, TableView>>;

size_t IndexOfViewed(const Viewed& viewed, int command, int seat = -1)
{
    for (size_t k = 0; k < viewed.size(); ++k) {
        if (viewed[k].first[FrameCommandLow] == command && (seat < 0 || viewed[k].first[FrameSeat] == seat))
            return k;
    }
    return viewed.size();
}

// The answer with views gives the same frames, and each view is the table
// once its frame went out: the deal counts 48 tiles off the head, the wild
// tile (after every hand's thirteenth and the dealer's fourteenth) six
// more, with the indicator.
TEST(GameTableView, EachFrameComesWithTheTableAsItStoodOnceTheFrameWentOut)
{
    GameTable plain(Options(3));
    GameTable viewing(Options(3));
    const std::vector<Frame> frames = plain.onClientFrame(LoginFrame());
    const Viewed viewed = viewing.onClientFrameViewed(LoginFrame());
    ASSERT_EQ(viewed.size(), frames.size());
    for (size_t k = 0; k < frames.size(); ++k)
        EXPECT_EQ(viewed[k].first, frames[k]) << k;

    const TableView& before = viewed[IndexOfViewed(viewed, CmdHandStart) - 1].second;
    EXPECT_FALSE(before.started);
    const TableView& started = viewed[IndexOfViewed(viewed, CmdHandStart)].second;
    EXPECT_TRUE(started.started);
    EXPECT_EQ(started.handNumber, 1);
    EXPECT_EQ(started.dealer, 0);
    EXPECT_EQ(started.dice[0], viewed[IndexOfViewed(viewed, CmdHandStart)].first[9]);
    EXPECT_EQ(started.dice[3], viewed[IndexOfViewed(viewed, CmdHandStart)].first[15]);
    EXPECT_EQ(started.headDrawn, 0);

    const TableView& dealt = viewed[IndexOfViewed(viewed, CmdDeal)].second;
    EXPECT_FALSE(dealt.dealt);
    EXPECT_EQ(dealt.headDrawn, 48);
    for (const auto& hand : dealt.concealed)
        EXPECT_EQ(hand.size(), 12u);

    const size_t wildAt = IndexOfViewed(viewed, CmdWildTile);
    const TableView& wild = viewed[wildAt].second;
    EXPECT_TRUE(wild.dealt);
    EXPECT_EQ(wild.headDrawn, 54);
    EXPECT_EQ(wild.tailDrawn, 0);
    EXPECT_EQ(wild.wild, viewed[wildAt].first[13]);
    EXPECT_EQ(wild.indicator, viewed[wildAt].first[15]);
    EXPECT_EQ(wild.concealed[0].size(), 14u) << "the dealer";
    // The watched seat's tiles as its own frames gave them: the deal, then its thirteenth.
    std::vector<TileCode> own;
    const Frame& deal = viewed[IndexOfViewed(viewed, CmdDeal)].first;
    for (int k = 0; k < 12; ++k)
        own.push_back(static_cast<TileCode>(deal[16 + 2 * k] + 16 * deal[17 + 2 * k]));
    own.push_back(viewed[IndexOfViewed(viewed, CmdDrawTile, OwnSeatBit)].first[15]);
    EXPECT_EQ(wild.concealed[2], own);
    EXPECT_FALSE(wild.over);
}

// An opponent's pung takes the discard out of its discarder's pool and lays
// the three tiles out; the discard that follows goes into its own pool.
TEST(GameTableView, AClaimMovesTheDiscardFromItsPoolIntoTheClaimersLaidOutTiles)
{
    std::map<int, TileCode> placed = SecondSeatDealt({0x27, 0x27});
    placed[50] = 0x49;
    placed[53] = 0x27;
    placed[103] = 0x27;
    placed[48] = 0x13;
    GameOptions options = Options(1);
    options.presetWall = WallWith(placed);
    ASSERT_EQ(options.presetWall.size(), 136u);
    GameTable table(options);
    const Viewed viewed = table.onClientFrameViewed(LoginFrame());

    const size_t discard = IndexOfViewed(viewed, CmdDiscard, 1);
    ASSERT_LT(discard + 2, viewed.size());
    EXPECT_EQ(viewed[discard].second.poolDiscards, (std::array<int, 4>{1, 0, 0, 0}));
    const TableView& pung = viewed[discard + 1].second;
    EXPECT_EQ(viewed[discard + 1].first[FrameCommandLow], CmdOperation);
    EXPECT_EQ(pung.poolDiscards, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pung.exposed[1], (std::vector<TileCode>{0x27, 0x27, 0x27}));
    EXPECT_EQ(pung.concealed[1].size(), 11u);
    EXPECT_EQ(viewed[discard + 2].second.poolDiscards, (std::array<int, 4>{0, 1, 0, 0}));
    EXPECT_EQ(viewed[discard + 2].second.concealed[1].size(), 10u);
}

// The player's concealed kong lays four tiles out; its replacement comes
// off the wall's end.
TEST(GameTableView, AKongsReplacementCountsOffTheWallsEnd)
{
    std::map<int, TileCode> placed = {{8, 0x25}, {9, 0x25}, {10, 0x25}, {11, 0x25}, {48, 0x13}, {53, 0x29}, {54, 0x49}};
    for (int position : {110, 111, 112})
        placed[position] = 0x29;
    for (int position : {113, 114, 115})
        placed[position] = 0x49;
    GameOptions options = Options(1);
    options.presetWall = WallWith(placed);
    ASSERT_EQ(options.presetWall.size(), 136u);
    GameTable table(options);
    table.onClientFrame(LoginFrame());
    const int head = table.view().headDrawn;
    const Viewed kong = table.onClientFrameViewed(
        FrameWriter().command(CmdOperation).seat(OwnSeatBit).value(0, 32).value(3, ClaimTileFlag | 0x25).frame());
    ASSERT_EQ(kong.size(), 3u);
    EXPECT_EQ(kong[0].second.exposed[2], (std::vector<TileCode>{0x25, 0x25, 0x25, 0x25}));
    EXPECT_EQ(kong[0].second.concealed[2].size(), 10u);
    EXPECT_EQ(kong[0].second.tailDrawn, 0);
    EXPECT_EQ(kong[1].second.tailDrawn, 1);
    EXPECT_EQ(kong[1].second.headDrawn, head);
    EXPECT_EQ(kong[1].second.concealed[2].size(), 11u);
}

} // namespace
