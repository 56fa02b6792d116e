#include "protocol/frame_writer.h"
#include "protocol/tiles.h"
#include "table_server/game_table.h"
#include "table_server/winning_hand.h"

#include "tools/game_table_fixture.h"

#include "doubles/frame_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace game_table_test;

TEST(GameTable, ADrawnHandEndsWithFourEmptyResultsAndTheReadyReplyStartsTheNext)
{
    GameTable table(Options(11));
    PretendClient client(table);
    client.send(LoginFrame());

    ASSERT_EQ(table.phase(), GameTable::Phase::Ready);
    ASSERT_GE(client.sent.size(), 4u);
    const std::vector<Frame> last(client.sent.end() - 4, client.sent.end());
    const std::vector<int> seats = {1, 2, 4, 8};
    for (size_t k = 0; k < last.size(); ++k)
        EXPECT_EQ(NonzeroBytes(last[k]),
                  (FrameBytes{{3, 9}, {6, seats[k]}, {11, 1}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(Of(client.sent, CmdHandResult).size(), 4u);
    EXPECT_TRUE(Of(client.sent, CmdScoreDetail).empty());
    // Every tile but the kept ones was drawn: 4 x 13 dealt, the indicator, and the turns' draws.
    EXPECT_EQ(Of(client.sent, CmdDrawTile).size(), 136u - GameTable::KeptTiles - 48u - 1u);
    // Each of the player's discards came back to the table as it was.
    std::vector<TileCode> echoed;
    for (const Frame& frame : Of(client.sent, CmdDiscard)) {
        if (frame[FrameSeat] == OwnSeatBit)
            echoed.push_back(frame[FrameValues + 7]);
    }
    EXPECT_EQ(echoed, client.discards);
    EXPECT_FALSE(client.discards.empty());
    std::vector<TileCode> held = table.concealed(GameTable::PlayerIndex);
    std::sort(held.begin(), held.end());
    std::sort(client.hand.begin(), client.hand.end());
    EXPECT_EQ(client.hand, held);

    const size_t before = client.sent.size();
    client.send(FrameWriter().command(CmdContinue).seat(OwnSeatBit).value(3, 1).frame());
    ASSERT_GT(client.sent.size(), before + 1);
    // The next dealer's notice with a reconnect ticket, then the hand start at its seat.
    EXPECT_EQ(NonzeroBytes(client.sent[before]),
              (FrameBytes{{3, 16}, {6, 2}, {15, 2}, {260, 0x12}, {261, 0x34}, {268, 0x82}, {269, 0x23}, {270, 0x01}}));
    EXPECT_EQ(client.sent[before + 1][FrameCommandLow], CmdHandStart);
    EXPECT_EQ(client.sent[before + 1][FrameSeat], 2) << "the next dealer";
    EXPECT_EQ(table.handNumber(), 2);
}

// Where the showdown frames that begin at sent[at] end.
size_t ShowdownEnd(const std::vector<Frame>& sent, size_t at)
{
    while (at < sent.size() && sent[at][FrameCommandLow] == CmdRevealTiles)
        ++at;
    return at;
}

// The results and score details of a won hand from sent[at] on, the winner's
// first and then the seats after it.
void ExpectWonHandFrames(const std::vector<Frame>& sent, size_t at, const std::vector<int>& seats)
{
    ASSERT_EQ(sent.size(), at + 8);
    const FrameBytes pays = {{3, 9}, {11, 1}, {16, 0x9c}, {17, 0xff}, {18, 0xff}, {19, 0xff}, {20, 0xff},
                             {21, 0xff}, {22, 0xff}, {23, 0xff}, {260, 0x12}, {261, 0x34}};
    const FrameBytes paid = {{3, 17}, {11, 0x0A}, {13, 1}, {15, 1}, {27, 0x64}, {35, 2}, {260, 0x12}, {261, 0x34}};
    for (size_t k = 0; k < seats.size(); ++k) {
        FrameBytes result = pays;
        FrameBytes detail = paid;
        if (k == 0) {
            result = {{3, 9}, {11, 1}, {16, 0x2c}, {17, 0x01}, {24, 1}, {260, 0x12}, {261, 0x34}};
            detail = {{3, 17}, {11, 0x0A}, {13, 1}, {15, 1}, {16, 1}, {25, 1},
                      {27, 0x2c}, {28, 0x01}, {35, 1}, {260, 0x12}, {261, 0x34}};
        }
        result[6] = seats[k];
        detail[6] = seats[k];
        // The level title each seat joined with, in GBK.
        const std::map<int, std::array<int, 4>> titles = {{1, {0xd0, 0xc2, 0xca, 0xd6}},  // 新手
                                                           {2, {0xc8, 0xb8, 0xca, 0xbf}},  // 雀士
                                                           {4, {0xc8, 0xb8, 0xca, 0xa5}},  // 雀圣
                                                           {8, {0xc8, 0xb8, 0xca, 0xa5}}}; // 雀圣
        for (int b = 0; b < 4; ++b)
            detail[36 + b] = titles.at(seats[k])[b];
        EXPECT_EQ(NonzeroBytes(sent[at + k]), result) << k;
        EXPECT_EQ(NonzeroBytes(sent[at + 4 + k]), detail) << k;
    }
}

// A won hand is scored as the shipped hand-end script's won hand: 300 to the winner,
// 100 from each other seat, and one basic-hand line each on the sheet.
TEST(GameTable, AWinOnADiscardEndsTheHandWithResultsAndScoreDetails)
{
    // Seat bit 4 is dealt wall tiles 8-11, 24-27 and 40-43, and draws 51; the
    // dealer discards its fourteenth, tile 53, the one the hand waits on.
    const std::vector<TileCode> hand = {0x21, 0x22, 0x23, 0x44, 0x45, 0x46, 0x87, 0x88, 0x89, 0x11, 0x11, 0x11, 0x15};
    const std::vector<int> positions = {8, 9, 10, 11, 24, 25, 26, 27, 40, 41, 42, 43, 51};
    std::map<int, TileCode> placed = {{53, 0x15}};
    for (size_t k = 0; k < hand.size(); ++k)
        placed[positions[k]] = hand[k];
    GameOptions options = Options(1);
    options.presetWall = WallWith(placed);
    ASSERT_EQ(options.presetWall.size(), 136u);
    ClaimedGame game;
    game.table = std::make_unique<GameTable>(options);
    game.client = std::make_unique<PretendClient>(*game.table);
    game.client->claim = 128;
    game.client->send(LoginFrame());
    ASSERT_NE(game.client->claimedAt, 0u) << "no win offered";
    EXPECT_EQ(game.client->claimedTile, 0x15);
    const std::vector<Frame>& sent = game.client->sent;
    const size_t at = game.client->claimedAt;
    ASSERT_EQ(sent.size(), at + 1 + 12 + 8) << "the win, the other three hands shown, the results";
    EXPECT_EQ(NonzeroBytes(sent[at]), (FrameBytes{{3, 7}, {6, 4}, {9, 128}, {260, 0x12}, {261, 0x34}}));
    ExpectWonHandFrames(sent, ShowdownEnd(sent, at + 1), {4, 8, 1, 2});
    EXPECT_EQ(game.table->phase(), GameTable::Phase::Ready);
    EXPECT_TRUE(IsWinningHand(game.table->concealed(GameTable::PlayerIndex)));
}

// The waiting hand of seat bit 2 holds the wild tile (0x14, after the
// indicator 0x13) in place of the 3 of bamboo.
TEST(GameTable, AnOpponentWinsOnADiscardThatCompletesItsHandWithTheWildTile)
{
    std::map<int, TileCode> placed =
        SecondSeatDealt({0x21, 0x22, 0x14, 0x44, 0x45, 0x46, 0x87, 0x88, 0x89, 0x12, 0x12, 0x12, 0x16});
    placed[48] = 0x13;
    placed[53] = 0x16;
    placed[100] = 0x16;
    placed[101] = 0x16;
    GameOptions options = Options(1);
    options.presetWall = WallWith(placed);
    ASSERT_EQ(options.presetWall.size(), 136u);
    GameTable table(options);
    PretendClient client(table);
    client.send(LoginFrame());

    ASSERT_EQ(table.wildTile(), 0x14);
    const std::vector<Frame>& sent = client.sent;
    const size_t at = IndexOf(sent, CmdDiscard, 1);
    ASSERT_LT(at + 1, sent.size());
    EXPECT_EQ(Word(sent[at], 3), 0x16);
    EXPECT_EQ(NonzeroBytes(sent[at + 1]), (FrameBytes{{3, 7}, {6, 2}, {9, 128}, {260, 0x12}, {261, 0x34}}));
    ExpectWonHandFrames(sent, ShowdownEnd(sent, at + 2), {2, 4, 8, 1});
    EXPECT_EQ(table.phase(), GameTable::Phase::Ready);
    EXPECT_EQ(table.concealed(1).size(), 14u);
    EXPECT_EQ(client.hand.size(), 13u) << "the player's turn never came";

    // The other hands are shown after the win, seat by seat; the winner's
    // without the discard it won on, which the client lays beside them.
    const std::vector<TileCode>& wall = options.presetWall;
    const auto dealt = [&wall](std::initializer_list<int> firsts, int drawn) {
        std::vector<TileCode> tiles;
        for (int first : firsts) {
            for (int k = 0; k < 4; ++k)
                tiles.push_back(wall[static_cast<size_t>(first + k)]);
        }
        tiles.push_back(wall[static_cast<size_t>(drawn)]);
        return tiles;
    };
    const std::map<int, std::vector<TileCode>> hidden = {
        {1, dealt({0, 16, 32}, 49)},
        {2, {0x21, 0x22, 0x14, 0x44, 0x45, 0x46, 0x87, 0x88, 0x89, 0x12, 0x12, 0x12, 0x16}},
        {8, dealt({12, 28, 44}, 52)},
    };
    const size_t shown = at + 2;
    ASSERT_EQ(ShowdownEnd(sent, shown), shown + 12) << "four frames for each of 13 tiles";
    for (const auto& [seat, tiles] : hidden) {
        std::vector<TileCode> revealed;
        for (size_t k = shown; k < shown + 12; ++k) {
            if (sent[k][FrameSeat] != seat)
                continue;
            // In the order the client files them.
            for (int word = 3; word >= 0; --word) {
                if (Word(sent[k], word) != 0)
                    revealed.push_back(static_cast<TileCode>(Word(sent[k], word)));
            }
        }
        EXPECT_EQ(revealed, tiles) << "seat " << seat;
    }
    // The first frame names the next two replacement tiles and the next three draws.
    EXPECT_EQ(NonzeroBytes(sent[shown]),
              (FrameBytes{{3, 15}, {6, 1}, {9, wall[3]}, {11, wall[2]}, {13, wall[1]}, {15, wall[0]},
                          {16, wall[135]}, {17, wall[134]}, {18, wall[54]}, {19, wall[55]}, {20, wall[56]},
                          {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(NonzeroBytes(sent[shown + 7]), (FrameBytes{{3, 15}, {6, 2}, {15, 0x16}, {260, 0x12}, {261, 0x34}}));
}

// Seat bit 2's first draw, wall tile 54, completes its hand.
TEST(GameTable, AnOpponentWinsOnItsOwnDraw)
{
    std::map<int, TileCode> placed =
        SecondSeatDealt({0x21, 0x22, 0x23, 0x44, 0x45, 0x46, 0x87, 0x88, 0x89, 0x12, 0x12, 0x12, 0x16});
    placed[48] = 0x13;
    placed[53] = 0x29; // the dealer's discard, no other copy in a hand
    placed[54] = 0x16;
    for (int position : {110, 111, 112})
        placed[position] = 0x29;
    for (int position : {113, 114})
        placed[position] = 0x16;
    GameOptions options = Options(1);
    options.presetWall = WallWith(placed);
    ASSERT_EQ(options.presetWall.size(), 136u);
    GameTable table(options);
    PretendClient client(table);
    client.send(LoginFrame());

    const std::vector<Frame>& sent = client.sent;
    const size_t at = IndexOf(sent, CmdDiscard, 1);
    ASSERT_LT(at + 2, sent.size());
    EXPECT_EQ(Word(sent[at], 3), 0x29);
    EXPECT_EQ(NonzeroBytes(sent[at + 1]), (FrameBytes{{3, 5}, {6, 2}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(NonzeroBytes(sent[at + 2]), (FrameBytes{{3, 7}, {6, 2}, {9, 128}, {260, 0x12}, {261, 0x34}}));
    ExpectWonHandFrames(sent, ShowdownEnd(sent, at + 3), {2, 4, 8, 1});
}


} // namespace
