/*
 * Drives GameTable directly, with no socket: a login or answer frame goes to onClientFrame, and
 * the test checks the returned frames along with the table's wall, phase, hand number and
 * concealed hands. A table needs the login before it deals, and a pao prompt, when enabled, holds
 * the deal back until it is answered. Expected frames are compared through NonzeroBytes as sets of
 * byte positions and values. Every such set includes bytes 260 and 261, which appear on all frames
 * built here.
 */
#include "protocol/frame_writer.h"
#include "protocol/tiles.h"
#include "table_server/game_table.h"

#include "tools/game_table_fixture.h"

#include "doubles/frame_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using namespace game_table_test;

TEST(GameTable, TheSameSeedDealsTheSameGameAndAnotherSeedAnother)
{
    GameTable first(Options(7));
    GameTable second(Options(7));
    GameTable other(Options(8));
    // Two tables with the same seed must answer the same login with identical frames, so
    // everything dealt depends only on the options.
    const std::vector<Frame> a = first.onClientFrame(LoginFrame());
    EXPECT_EQ(a, second.onClientFrame(LoginFrame()));
    // The walls are compared once before `other` has had its login and once after, so seed 8
    // differs from seed 7 whether or not that table has dealt.
    EXPECT_NE(first.wall(), other.wall());
    other.onClientFrame(LoginFrame());
    EXPECT_NE(first.wall(), other.wall());
    EXPECT_EQ(first.wall(), second.wall());
}

TEST(GameTable, AHandUsesEachOfTheHundredAndThirtySixTilesOnce)
{
    GameTable table(Options(3));
    table.onClientFrame(LoginFrame());
    std::map<TileCode, int> copies;
    for (TileCode tile : table.wall())
        ++copies[tile];
    // 34 distinct codes times 4 copies gives the 136 tiles: three suits based at 0x20, 0x40 and
    // 0x80 with ranks 1 to 9, plus seven codes based at 0x10.
    EXPECT_EQ(table.wall().size(), 136u);
    ASSERT_EQ(copies.size(), 34u);
    for (const auto& [tile, count] : copies) {
        EXPECT_TRUE(IsTile(tile)) << tile;
        EXPECT_EQ(count, 4) << tile;
    }
    for (int suit : {0x20, 0x40, 0x80}) {
        for (int rank = 1; rank <= 9; ++rank)
            EXPECT_EQ(copies[static_cast<TileCode>(suit + rank)], 4);
    }
    for (int rank = 1; rank <= 7; ++rank)
        EXPECT_EQ(copies[static_cast<TileCode>(0x10 + rank)], 4);
}

TEST(GameTable, TheLoginIsAnsweredWithTheSeatingAndTheOpeningOfAHand)
{
    GameTable table(Options(1, 9));
    const std::vector<Frame> frames = table.onClientFrame(LoginFrame());
    ASSERT_GE(frames.size(), 16u);
    EXPECT_EQ(NonzeroBytes(frames[0]),
              (FrameBytes{{3, 18}, {9, 3}, {11, 0x2A}, {15, 1}, {260, 0x12}, {261, 0x34}}));
    // The player's login name is its seat name, at seat bit 4.
    EXPECT_EQ(NonzeroBytes(frames[3]),
              (FrameBytes{{3, 3}, {6, 4}, {16, 'p'}, {17, 'l'}, {18, 'a'}, {19, 'y'}, {20, 'e'}, {21, 'r'}, {22, '1'},
                          {260, 0x12}, {261, 0x34}}));
    // 15 is the OR of the four seat bits 1, 2, 4 and 8 seen in the draws below, so this frame is
    // addressed to every seat.
    EXPECT_EQ(frames[5][FrameSeat], 15);
    EXPECT_EQ(frames[9][FrameCommandLow], CmdHandStart);
    EXPECT_EQ(frames[9][FrameSeat], 1) << "the first dealer";
    EXPECT_EQ(frames[10][FrameCommandLow], CmdDeal);
    // Value 1 of the deal frame is 12, because the thirteenth tile is drawn separately, one seat
    // at a time.
    EXPECT_EQ(Word(frames[10], 1), 12);
    // The thirteenth tile to each seat from the dealer on, then the dealer's
    // fourteenth; the wild tile only once every hand is complete.
    std::vector<int> drawers;
    // A frame that is not a draw is recorded as -1, so a frame out of its place shows up in the
    // comparison instead of being skipped.
    for (size_t k = 11; k < 16 && k < frames.size(); ++k)
        drawers.push_back(frames[k][FrameCommandLow] == CmdDrawTile ? frames[k][FrameSeat] : -1);
    EXPECT_EQ(drawers, (std::vector<int>{1, 2, 4, 8, 1}));
    EXPECT_EQ(frames[16][FrameCommandLow], CmdWildTile);
    // The opponents before the player have discarded, and the player has drawn for its first turn.
    ASSERT_EQ(table.phase(), GameTable::Phase::Discard);
    EXPECT_EQ(NonzeroBytes(frames.back()), (FrameBytes{{3, 6}, {6, 4}, {100, 9}, {260, 0x12}, {261, 0x34}}));
    // The player's seat holds 14 tiles because it has drawn for its first turn, and every other
    // seat holds 13.
    for (int seat = 0; seat < GameTable::SeatCount; ++seat)
        EXPECT_EQ(table.concealed(seat).size(), seat == GameTable::PlayerIndex ? 14u : 13u) << seat;
}

// Whatever the client is given is a tile it can show.
TEST(GameTable, FramesCarryValidTileCodesOnly)
{
    for (uint32_t seed : {1u, 2u, 3u, 42u}) {
        GameTable table(Options(seed));
        PretendClient client(table);
        client.send(LoginFrame());
        for (const Frame& frame : client.sent) {
            const bool own = frame[FrameSeat] == OwnSeatBit;
            switch (frame[FrameCommandLow]) {
            case CmdDeal:
                // Each dealt tile takes two bytes, low then high. For example, bytes 5 and 2 give
                // 5 + 16 * 2 = 0x25, rank 5 of the suit based at 0x20.
                for (int k = 0; k < 12; ++k)
                    EXPECT_TRUE(IsTile(static_cast<TileCode>(frame[16 + 2 * k] + 16 * frame[17 + 2 * k])));
                break;
            case CmdDrawTile:
                if (own)
                    EXPECT_TRUE(IsTile(Word(frame, 3)));
                else
                    EXPECT_EQ(Word(frame, 3), 0) << "another seat's draw is not shown";
                break;
            case CmdDiscard:
                EXPECT_TRUE(IsTile(Word(frame, 3)));
                break;
            case CmdWildTile:
                EXPECT_TRUE(IsTile(Word(frame, 2)));
                EXPECT_TRUE(IsTile(Word(frame, 3)));
                break;
            case CmdOperation:
                for (int k = 1; k <= 3; ++k)
                    EXPECT_TRUE(Word(frame, k) == 0 || IsTile(Word(frame, k))
                                || (Word(frame, 0) == 32 && Word(frame, k) == FourWindsSetCode));
                break;
            case CmdOfferOperations:
                // The offer mask may set only bits 1, 8, 16, 32, 64 and 128, so an offer with bit
                // 2 or bit 4 set fails.
                EXPECT_EQ(Word(frame, 0) & ~(1 | 8 | 16 | 32 | 64 | 128), 0);
                EXPECT_EQ(frame[100], 15);
                break;
            case CmdRevealTiles:
                EXPECT_NE(frame[FrameSeat], OwnSeatBit) << "the own hand is the player's to see";
                EXPECT_TRUE(IsTile(Word(frame, 3)));
                for (int k = 0; k <= 2; ++k)
                    EXPECT_TRUE(Word(frame, k) == 0 || IsTile(Word(frame, k)));
                for (int at = 16; at <= 20; ++at)
                    EXPECT_TRUE(frame[at] == 0 || IsTile(frame[at]));
                break;
            default:
                break;
            }
        }
    }
}

// Value 3 carries the tile ORed with DiscardTileFlag, and the table treats that as a discard.
Frame OwnDiscard(TileCode tile)
{
    const auto marked = static_cast<int16_t>(DiscardTileFlag | tile);
    return FrameWriter().command(CmdDiscard).seat(OwnSeatBit).value(3, marked).frame();
}

// Only a tile the player holds, sent on its turn with the discard marker, is taken.
TEST(GameTable, OnlyAHeldTileIsTakenAsTheDiscard)
{
    GameTable table(Options(5));
    table.onClientFrame(LoginFrame());
    ASSERT_EQ(table.phase(), GameTable::Phase::Discard);
    const std::vector<TileCode> hand = table.concealed(GameTable::PlayerIndex);
    ASSERT_EQ(hand.size(), 14u);
    // The search starts at 0x11 and steps up past every code the player holds, so the discard
    // names something absent from the hand.
    TileCode notHeld = 0x11;
    while (std::count(hand.begin(), hand.end(), notHeld) > 0)
        ++notHeld;
    EXPECT_TRUE(table.onClientFrame(OwnDiscard(notHeld)).empty());
    EXPECT_TRUE(table.onClientFrame(OwnDiscard(0x0A)).empty()) << "not a tile";
    Frame unmarked = OwnDiscard(hand.front());
    // Clearing byte 14 drops the marker while the tile code stays in the frame, so only the
    // missing flag explains the refusal.
    unmarked[14] = 0;
    EXPECT_TRUE(table.onClientFrame(unmarked).empty());
    // None of the three refused discards may take a tile out of the hand.
    EXPECT_EQ(table.concealed(GameTable::PlayerIndex), hand);

    const std::vector<Frame> answer = table.onClientFrame(OwnDiscard(hand.front()));
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(NonzeroBytes(answer.front()),
              (FrameBytes{{3, 2}, {6, 4}, {15, hand.front()}, {260, 0x12}, {261, 0x34}}));
}

// The answer is taken once per hand, 1 or 0 in value(3); anything else
// leaves the prompt open.
TEST(GameTable, ThePaoPromptHoldsTheDealBackUntilItIsAnsweredOncePerHand)
{
    GameOptions options = Options(1, 9);
    options.paoPrompt = true;
    GameTable table(options);
    const std::vector<Frame> frames = table.onClientFrame(LoginFrame());
    // With the prompt, the login answer stops at 11 frames: the ten up to and including the hand
    // start, then the prompt itself.
    ASSERT_EQ(frames.size(), 11u);
    EXPECT_EQ(frames[9][FrameCommandLow], CmdHandStart);
    EXPECT_EQ(NonzeroBytes(frames[10]), (FrameBytes{{3, 80}, {260, 0x12}, {261, 0x34}}));
    EXPECT_EQ(table.phase(), GameTable::Phase::Pao);
    // The unattended client's ready reply comes during the prompt: it changes nothing.
    EXPECT_TRUE(table.onClientFrame(FrameWriter().command(CmdContinue).seat(OwnSeatBit).value(3, 1).frame()).empty());
    const std::vector<Frame> dealt = table.onClientFrame(PaoAnswer(0));
    // The same deal as without the prompt.
    GameTable unasked(Options(1, 9));
    const std::vector<Frame> direct = unasked.onClientFrame(LoginFrame());
    // The frames sent after the answer equal the unprompted login's frames from index 10 on, so
    // the prompt does not change the deal.
    EXPECT_EQ(dealt, std::vector<Frame>(direct.begin() + 10, direct.end()));
    EXPECT_EQ(table.phase(), GameTable::Phase::Discard);
}

// The answer is taken once per hand, 1 or 0 in value(3); anything else
// leaves the prompt open.
TEST(GameTable, ThePaoAnswerIsOneOrZero)
{
    // Each case sends its answers in order. Values 2, -1 and 256 are ignored and the prompt stays
    // open. An answer of 0 closes the prompt, so a later 1 in the same hand is not taken.
    const struct {
        std::vector<int16_t> answers;
        GameTable::Phase phase;
        bool taken;
    } cases[] = {
        {{1}, GameTable::Phase::Discard, true},
        {{0}, GameTable::Phase::Discard, false},
        {{2, -1, 256}, GameTable::Phase::Pao, false},
        {{2, 1}, GameTable::Phase::Discard, true},
        {{0, 1}, GameTable::Phase::Discard, false},
    };
    GameOptions options = Options(5);
    options.paoPrompt = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.answers));
        GameTable table(options);
        table.onClientFrame(LoginFrame());
        size_t dealFrames = 0;
        for (int16_t answer : c.answers) {
            for (const Frame& frame : table.onClientFrame(PaoAnswer(answer)))
                dealFrames += frame[FrameCommandLow] == CmdDeal ? 1 : 0;
        }
        EXPECT_EQ(table.phase(), c.phase);
        EXPECT_EQ(table.paoTaken(), c.taken);
        // A deal frame is sent exactly once, when the prompt closes, and never while it is still
        // open.
        EXPECT_EQ(dealFrames, c.phase == GameTable::Phase::Pao ? 0u : 1u);
    }
    // Each next hand asks again, after its hand start.
    options.seed = 11;
    GameTable table(options);
    PretendClient client(table);
    // PretendClient answers every prompt with 1. With seed 11, the login leads to the Ready phase
    // at the end of the first hand.
    client.paoAnswer = 1;
    client.send(LoginFrame());
    ASSERT_EQ(table.phase(), GameTable::Phase::Ready);
    EXPECT_TRUE(table.paoTaken());
    // Continuing starts hand 2, which sends its own prompt, so two prompts have been sent in
    // total.
    client.send(FrameWriter().command(CmdContinue).seat(OwnSeatBit).value(3, 1).frame());
    EXPECT_EQ(Of(client.sent, CmdPaoChoice).size(), 2u);
    EXPECT_EQ(table.handNumber(), 2);
}


} // namespace
