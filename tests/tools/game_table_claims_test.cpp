#include "protocol/frame_writer.h"
#include "protocol/tiles.h"
#include "table_server/game_table.h"

#include "tools/game_table_fixture.h"

#include "doubles/frame_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace game_table_test;

// The first seed from 1 on whose game offers the player claim, played with it taken.
ClaimedGame PlayUntilClaimed(int16_t claim)
{
    for (uint32_t seed = 1; seed < 500; ++seed) {
        ClaimedGame game;
        game.table = std::make_unique<GameTable>(Options(seed));
        game.client = std::make_unique<PretendClient>(*game.table);
        game.client->claim = claim;
        game.client->send(LoginFrame());
        if (game.client->claimedAt != 0)
            return game;
    }
    return {};
}

TEST(GameTable, AClaimedPungOrKongIsShownAndTheHandPlaysOnToItsEnd)
{
    for (int16_t claim : {int16_t{8}, int16_t{16}, int16_t{32}}) {
        SCOPED_TRACE(claim);
        ClaimedGame game = PlayUntilClaimed(claim);
        ASSERT_TRUE(game.client) << "no seed offers claim " << claim;
        const PretendClient& client = *game.client;
        const std::vector<Frame>& sent = client.sent;
        const TileCode tile = client.claimedTile;
        ASSERT_GE(sent.size(), client.claimedAt + 2);
        EXPECT_EQ(NonzeroBytes(sent[client.claimedAt]),
                  (FrameBytes{
                      {3, 7}, {6, 4}, {9, claim}, {11, tile}, {13, tile}, {15, tile}, {260, 0x12}, {261, 0x34}}));
        if (claim == 8) {
            // The pung leaves the player to discard at once.
            EXPECT_EQ(NonzeroBytes(sent[client.claimedAt + 1]),
                      (FrameBytes{{3, 6}, {6, 4}, {100, 15}, {260, 0x12}, {261, 0x34}}));
        } else {
            // The kong's replacement comes from the wall's end, the first one from its last tile.
            const Frame& replacement = sent[client.claimedAt + 1];
            EXPECT_EQ(replacement[FrameCommandLow], CmdDrawTile);
            EXPECT_EQ(replacement[FrameSeat], 4);
            EXPECT_EQ(replacement[FrameValues + 7], game.table->wall().back());
            EXPECT_EQ(sent[client.claimedAt + 2][FrameCommandLow], CmdOfferOperations);
        }
        EXPECT_EQ(game.table->phase(), GameTable::Phase::Ready);
        EXPECT_EQ(Of(sent, CmdHandResult).size(), 4u);
        std::vector<TileCode> held = game.table->concealed(GameTable::PlayerIndex);
        std::vector<TileCode> shown = client.hand;
        std::sort(held.begin(), held.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, held);
        EXPECT_EQ(held.size() % 3, 1u) << "a meld of three is off the hand, and a kong's fourth replaced";
        if (claim == 32) {
            EXPECT_EQ(std::count(held.begin(), held.end(), tile), 0) << "all four are off the hand";
        }
    }
}

// An opponent holding two of a discard pungs it, is shown doing so, and
// discards from its hand at once: its last tile, the one it drew.
TEST(GameTable, AnOpponentPungsADiscardItHoldsTwoOf)
{
    std::map<int, TileCode> placed = SecondSeatDealt({0x27, 0x27});
    placed[50] = 0x49;
    placed[53] = 0x27;
    placed[103] = 0x27; // the last one, out of every hand
    placed[48] = 0x13;
    GameOptions options = Options(1);
    options.presetWall = WallWith(placed);
    ASSERT_EQ(options.presetWall.size(), 136u);
    GameTable table(options);
    PretendClient client(table);
    client.send(LoginFrame());

    const size_t at = IndexOf(client.sent, CmdDiscard, 1);
    ASSERT_LT(at + 2, client.sent.size());
    EXPECT_EQ(Word(client.sent[at], 3), 0x27);
    EXPECT_EQ(NonzeroBytes(client.sent[at + 1]),
              (FrameBytes{{3, 7}, {6, 2}, {9, 8}, {11, 0x27}, {13, 0x27}, {15, 0x27}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(NonzeroBytes(client.sent[at + 2]), (FrameBytes{{3, 2}, {6, 2}, {15, 0x49}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(table.phase(), GameTable::Phase::Ready);
}

Frame ConcealedKong(int16_t named)
{
    FrameWriter kong;
    kong.command(CmdOperation).seat(OwnSeatBit).value(0, 32);
    for (int k = 1; k <= 3; ++k)
        kong.value(k, named);
    return kong.frame();
}

// The player, dealt four 5s of bamboo, is offered the concealed kong on its
// first draw; only a tile it holds four of, marked as its claim, is taken.
TEST(GameTable, AConcealedKongIsTakenOnlyForATileHeldFourTimes)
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
    const std::vector<Frame> opening = table.onClientFrame(LoginFrame());
    ASSERT_EQ(table.phase(), GameTable::Phase::Discard);
    EXPECT_EQ(NonzeroBytes(opening.back()), (FrameBytes{{3, 6}, {6, 4}, {9, 33}, {100, 15}, {260, 0x12}, {261, 0x34}}));

    const int16_t flag = ClaimTileFlag;
    EXPECT_TRUE(table.onClientFrame(ConcealedKong(static_cast<int16_t>(flag | 0x26))).empty()) << "not held";
    EXPECT_TRUE(table.onClientFrame(ConcealedKong(0x25)).empty()) << "not marked";
    const std::vector<Frame> kong = table.onClientFrame(ConcealedKong(static_cast<int16_t>(flag | 0x25)));
    ASSERT_EQ(kong.size(), 3u);
    EXPECT_EQ(NonzeroBytes(kong[0]),
              (FrameBytes{{3, 7}, {6, 4}, {9, 32}, {11, 0x25}, {13, 0x25}, {15, 0x25}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(NonzeroBytes(kong[1]),
              (FrameBytes{{3, 5}, {6, 4}, {15, table.wall().back()}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(kong[2][FrameCommandLow], CmdOfferOperations);
    const std::vector<TileCode>& held = table.concealed(GameTable::PlayerIndex);
    EXPECT_EQ(held.size(), 11u);
    EXPECT_EQ(std::count(held.begin(), held.end(), 0x25), 0);
}

// The seat after the discarder chows with two partners it holds, trying the
// run below the discard first; honours and wild tiles make no run.
TEST(GameTable, TheSeatAfterTheDiscarderChowsARunItHoldsTwoPartnersOf)
{
    const struct {
        const char* name;
        std::vector<TileCode> partners; // dealt to seat bit 2
        TileCode discard;               // the dealer's first
        TileCode indicator;
        std::vector<TileCode> chow;     // shown, or none
    } cases[] = {
        {"below", {0x26, 0x27, 0x29}, 0x28, 0x13, {0x26, 0x27, 0x28}},
        {"around", {0x27, 0x29}, 0x28, 0x13, {0x27, 0x29, 0x28}},
        {"above", {0x42, 0x43}, 0x41, 0x13, {0x42, 0x43, 0x41}},
        {"one partner", {0x29}, 0x28, 0x13, {}},
        {"honours", {0x11, 0x12}, 0x13, 0x15, {}},
        {"wild partner", {0x26, 0x27}, 0x28, 0x26, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, TileCode> placed = SecondSeatDealt(c.partners);
        placed[48] = c.indicator;
        placed[50] = 0x49;
        placed[53] = c.discard;
        // Every other copy of the discard and of its neighbours out of every hand.
        int spare = 90;
        for (int step = -2; step <= 2; ++step) {
            const auto tile = static_cast<TileCode>(c.discard + step);
            if (Rank(tile) < 1 || Rank(tile) > 9)
                continue;
            const auto dealt = std::count(c.partners.begin(), c.partners.end(), tile) + (step == 0 ? 1 : 0)
                + (tile == c.indicator ? 1 : 0);
            for (auto k = dealt; k < 4; ++k)
                placed[spare++] = tile;
        }
        GameOptions options = Options(1);
        options.presetWall = WallWith(placed);
        ASSERT_EQ(options.presetWall.size(), 136u);
        GameTable table(options);
        PretendClient client(table);
        client.send(LoginFrame());

        const std::vector<Frame>& sent = client.sent;
        const size_t at = IndexOf(sent, CmdDiscard, 1);
        ASSERT_LT(at + 2, sent.size());
        ASSERT_EQ(Word(sent[at], 3), c.discard);
        if (c.chow.empty()) {
            EXPECT_EQ(NonzeroBytes(sent[at + 1]), (FrameBytes{{3, 5}, {6, 2}, {260, 0x12}, {261, 0x34}}));
            continue;
        }
        EXPECT_EQ(NonzeroBytes(sent[at + 1]),
                  (FrameBytes{{3, 7}, {6, 2}, {9, 4}, {11, c.chow[0]}, {13, c.chow[1]}, {15, c.chow[2]},
                              {260, 0x12}, {261, 0x34}}));
        // It discards from its hand at once: the tile it drew.
        EXPECT_EQ(NonzeroBytes(sent[at + 2]), (FrameBytes{{3, 2}, {6, 2}, {15, 0x49}, {260, 0x12}, {261, 0x34}}));
    }
}

// No one chows the discard of a seat two places before it: the player's
// discard reaches seat bit 8 first.
TEST(GameTable, OnlyTheNextSeatChows)
{
    // Seat bit 8 is dealt wall tiles 12-15, 28-31 and 44-47; the dealer is
    // seat bit 1, so seat bit 2 comes after it, not seat bit 8.
    std::map<int, TileCode> placed = {{12, 0x26}, {13, 0x27}, {48, 0x13}, {50, 0x49}, {53, 0x28}};
    for (int position : {100, 101, 102})
        placed[position] = 0x28;
    GameOptions options = Options(1);
    options.presetWall = WallWith(placed);
    ASSERT_EQ(options.presetWall.size(), 136u);
    GameTable table(options);
    PretendClient client(table);
    client.send(LoginFrame());
    const size_t at = IndexOf(client.sent, CmdDiscard, 1);
    ASSERT_LT(at + 1, client.sent.size());
    EXPECT_EQ(NonzeroBytes(client.sent[at + 1]), (FrameBytes{{3, 5}, {6, 2}, {260, 0x12}, {261, 0x34}}));
}

Frame OneTileKong(int16_t named)
{
    return FrameWriter().command(CmdOperation).seat(OwnSeatBit).value(0, 64).value(3, named).frame();
}

// The player pungs the dealer's first discard with two of its three 7s of
// bamboo; on its next turn it may lay the third out on that pung.
TEST(GameTable, TheFourthTileOfAnExposedPungIsOfferedAsAOneTileKong)
{
    std::map<int, TileCode> placed = {{8, 0x27}, {9, 0x27}, {10, 0x27}, {48, 0x13}, {51, 0x49}, {53, 0x27}};
    GameOptions options = Options(1);
    options.presetWall = WallWith(placed);
    ASSERT_EQ(options.presetWall.size(), 136u);
    GameTable table(options);
    PretendClient client(table);
    client.claim = 8;
    client.stopOn = 64;
    client.send(LoginFrame());
    ASSERT_NE(client.claimedAt, 0u) << "no pung offered";
    ASSERT_NE(client.stoppedAt, 0u) << "no one-tile kong offered";
    EXPECT_EQ(NonzeroBytes(client.sent[client.stoppedAt]),
              (FrameBytes{{3, 6}, {6, 4}, {9, 65}, {100, 15}, {260, 0x12}, {261, 0x34}}));
    ASSERT_EQ(table.phase(), GameTable::Phase::Discard);
    EXPECT_EQ(table.pungs(GameTable::PlayerIndex), std::vector<TileCode>{0x27});

    const int16_t flag = ClaimTileFlag;
    EXPECT_TRUE(table.onClientFrame(OneTileKong(0x27)).empty()) << "not marked";
    EXPECT_TRUE(table.onClientFrame(OneTileKong(static_cast<int16_t>(flag | 0x49))).empty()) << "no pung of it";
    const size_t held = table.concealed(GameTable::PlayerIndex).size();
    const std::vector<Frame> kong = table.onClientFrame(OneTileKong(static_cast<int16_t>(flag | 0x27)));
    ASSERT_EQ(kong.size(), 3u);
    EXPECT_EQ(NonzeroBytes(kong[0]), (FrameBytes{{3, 7}, {6, 4}, {9, 64}, {15, 0x27}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(NonzeroBytes(kong[1]),
              (FrameBytes{{3, 5}, {6, 4}, {15, table.wall().back()}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(kong[2][FrameCommandLow], CmdOfferOperations);
    EXPECT_EQ(table.concealed(GameTable::PlayerIndex).size(), held) << "one laid out, one drawn";
    EXPECT_TRUE(table.pungs(GameTable::PlayerIndex).empty()) << "the pung is a kong now";
    EXPECT_EQ(Word(kong[2], 0) & 64, 0);
}

// With the special kongs on, a red dragon or the wild tile (0x14 after the
// indicator 0x13) held on the own turn may be laid out alone.
TEST(GameTable, RedDragonsAndWildTilesAreOneTileKongsOnlyWhenAllowed)
{
    const struct {
        TileCode held;
        bool allowed;
        int offer;
    } cases[] = {
        {0x15, true, 65},
        {0x14, true, 65},
        {0x15, false, 0},
        {0x16, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.held << " allowed " << c.allowed);
        std::map<int, TileCode> placed = {{8, c.held}, {48, 0x13}};
        // The rest of the red dragons and wild tiles where no one draws them.
        int spare = 100;
        for (TileCode tile : {TileCode{0x15}, TileCode{0x14}}) {
            for (int k = tile == c.held ? 1 : 0; k < 4; ++k)
                placed[spare++] = tile;
        }
        GameOptions options = Options(1);
        options.specialTileKongs = c.allowed;
        options.presetWall = WallWith(placed);
        ASSERT_EQ(options.presetWall.size(), 136u);
        GameTable table(options);
        const std::vector<Frame> opening = table.onClientFrame(LoginFrame());
        ASSERT_EQ(table.phase(), GameTable::Phase::Discard);
        EXPECT_EQ(Word(opening.back(), 0), c.offer);
        const std::vector<Frame> kong =
            table.onClientFrame(OneTileKong(static_cast<int16_t>(ClaimTileFlag | c.held)));
        if (c.offer == 0) {
            EXPECT_TRUE(kong.empty());
            continue;
        }
        ASSERT_EQ(kong.size(), 3u);
        EXPECT_EQ(NonzeroBytes(kong[0]),
                  (FrameBytes{{3, 7}, {6, 4}, {9, 64}, {15, c.held}, {260, 0x12}, {261, 0x34}}));
        EXPECT_EQ(Word(kong[1], 3), table.wall().back());
        const std::vector<TileCode>& held = table.concealed(GameTable::PlayerIndex);
        EXPECT_EQ(std::count(held.begin(), held.end(), c.held), 0);
    }
}

Frame ConcealedKongOf(int16_t named)
{
    return ConcealedKong(named);
}

// East, South, West and North held together are offered as one concealed
// kong (value(3) 1), declared as the set's code without the claim marker.
TEST(GameTable, TheFourWindsHeldTogetherAreOfferedAndTakenAsOneKong)
{
    const struct {
        const char* name;
        std::vector<TileCode> winds;
        int offer;
        int fourWinds;
    } cases[] = {
        {"all four", {0x11, 0x12, 0x13, 0x14}, 33, 1},
        {"three", {0x11, 0x12, 0x13}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, TileCode> placed = {{48, 0x15}};
        for (size_t k = 0; k < c.winds.size(); ++k)
            placed[8 + static_cast<int>(k)] = c.winds[k];
        // No other wind reaches the player's first hand.
        int spare = 90;
        for (TileCode wind : {TileCode{0x11}, TileCode{0x12}, TileCode{0x13}, TileCode{0x14}}) {
            const bool dealt = std::count(c.winds.begin(), c.winds.end(), wind) > 0;
            for (int k = dealt ? 1 : 0; k < 4; ++k)
                placed[spare++] = wind;
        }
        GameOptions options = Options(1);
        options.presetWall = WallWith(placed);
        ASSERT_EQ(options.presetWall.size(), 136u);
        GameTable table(options);
        const std::vector<Frame> opening = table.onClientFrame(LoginFrame());
        ASSERT_EQ(table.phase(), GameTable::Phase::Discard);
        FrameBytes offer = {{3, 6}, {6, 4}, {9, c.offer}, {15, c.fourWinds}, {100, 15}, {260, 0x12}, {261, 0x34}};
        std::erase_if(offer, [](const auto& entry) { return entry.second == 0; });
        EXPECT_EQ(NonzeroBytes(opening.back()), offer);

        EXPECT_TRUE(table.onClientFrame(ConcealedKongOf(static_cast<int16_t>(ClaimTileFlag | FourWindsSetCode))).empty())
            << "the set's code is sent unmarked";
        const std::vector<Frame> kong = table.onClientFrame(ConcealedKongOf(FourWindsSetCode));
        if (c.fourWinds == 0) {
            EXPECT_TRUE(kong.empty());
            continue;
        }
        ASSERT_EQ(kong.size(), 3u);
        EXPECT_EQ(NonzeroBytes(kong[0]),
                  (FrameBytes{{3, 7}, {6, 4}, {9, 32}, {11, 88}, {13, 88}, {15, 88}, {260, 0x12}, {261, 0x34}}));
        EXPECT_EQ(NonzeroBytes(kong[1]),
                  (FrameBytes{{3, 5}, {6, 4}, {15, table.wall().back()}, {260, 0x12}, {261, 0x34}}));
        const std::vector<TileCode>& held = table.concealed(GameTable::PlayerIndex);
        EXPECT_EQ(held.size(), 11u);
        for (TileCode wind : c.winds)
            EXPECT_EQ(std::count(held.begin(), held.end(), wind), 0) << wind;
    }
}

} // namespace
