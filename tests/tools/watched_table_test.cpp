#include "protocol/frame.h"
#include "table_server/game_table.h"
#include "table_server/spectator_frames.h"
#include "table_server/watched_seat_player.h"
#include "table_server/watched_table.h"

#include "tools/watched_table_fixture.h"

#include "doubles/frame_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace watched_table_test;

std::vector<Frame> Of(const std::vector<Frame>& frames, int command)
{
    std::vector<Frame> found;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(found),
                 [command](const Frame& frame) { return frame[FrameCommandLow] == command; });
    return found;
}

std::vector<Frame> From(const std::vector<Frame>& frames, size_t first)
{
    return first < frames.size() ? std::vector<Frame>(frames.begin() + static_cast<long>(first), frames.end())
                                  : std::vector<Frame>{};
}

// What the game sends the watched seat from its first hand start, its own
// player answering; up to the count-th hand start.
std::vector<Frame> WatchedSeatsFrames(const GameOptions& options, int handStarts)
{
    GameTable game(options);
    std::vector<Frame> frames = game.onClientFrame(watched_seat_player::Login());
    const auto start = std::find_if(frames.begin(), frames.end(),
                                    [](const Frame& frame) { return frame[FrameCommandLow] == CmdHandStart; });
    frames.erase(frames.begin(), start);
    while (static_cast<int>(Of(frames, CmdHandStart).size()) < handStarts) {
        const std::optional<Frame> answer = watched_seat_player::Answer(game, frames.back());
        if (!answer)
            break;
        const std::vector<Frame> more = game.onClientFrame(*answer);
        if (more.empty())
            break;
        frames.insert(frames.end(), more.begin(), more.end());
    }
    // Up to that hand start.
    int starts = 0;
    const auto last = std::find_if(frames.begin(), frames.end(), [&](const Frame& frame) {
        return frame[FrameCommandLow] == CmdHandStart && ++starts == handStarts;
    });
    if (last != frames.end())
        frames.erase(last + 1, frames.end());
    return frames;
}

TEST(WatchedTable, ASpectatorWhoLogsInFirstIsShownThePlayersThenEveryFrameTheWatchedSeatGets)
{
    const GameOptions options = Options(5, true);
    WatchedTable table(options);
    const std::vector<Frame> login = table.join(1);
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(NonzeroBytes(login[0]), (FrameBytes{{3, 18}, {9, 3}, {11, 0x2A}, {15, 1}, {260, 0x12}, {261, 0x34}}));

    Watching watching(table);
    ASSERT_TRUE(watching.until(1, CmdHandStart, 3));
    const std::vector<Frame>& got = watching.frames[1];
    ASSERT_GT(got.size(), 4u);
    EXPECT_EQ(std::vector<Frame>(got.begin(), got.begin() + 4), spectator_frames::Players());
    std::vector<Frame> expected = WatchedSeatsFrames(options, 3);
    for (Frame& frame : expected)
        frame = spectator_frames::ForSpectator(frame);
    EXPECT_TRUE(From(got, 4) == expected) << got.size() - 4 << " frames shown, " << expected.size() << " sent";
    // Two hands played out, the 跑 stake asked at each start.
    EXPECT_EQ(Of(got, CmdPaoChoice).size(), 2u);
    EXPECT_EQ(Of(got, CmdHandResult).size(), 8u);
    EXPECT_EQ(table.game().handNumber(), 3);
}

TEST(WatchedTable, EachMoveIsFollowedByAPauseAndTheWatchedSeatsPlayerTakesItsTime)
{
    WatchedTable table(Options(5, true));
    table.join(1);
    Watching watching(table);
    ASSERT_TRUE(watching.until(1, CmdHandStart, 2));
    const std::vector<Frame>& got = watching.frames[1];
    // Each step sends one frame of the hand (the first also the players).
    ASSERT_EQ(watching.steps.size(), got.size() - 4);
    int robotTurns = 0;
    for (size_t k = 0; k < watching.steps.size(); ++k) {
        const Frame& frame = got[k + 4];
        const int command = frame[FrameCommandLow];
        SCOPED_TRACE(k);
        SCOPED_TRACE(command);
        const bool last = k + 1 == watching.steps.size();
        const bool asksTheWatchedSeat = (command == CmdOfferOperations && frame[FrameSeat] == WatchedSeatBit)
                                        || command == CmdPaoChoice;
        // The hand's last frame: the score details of a won hand, or a drawn hand's results.
        const bool handEnds = !last && got[k + 5][FrameCommandLow] == CmdContinue;
        int expected = 0;
        if (asksTheWatchedSeat)
            expected = MoveMs;
        else if (handEnds)
            expected = 4 * MoveMs;
        else if (command == CmdDiscard || command == CmdOperation)
            expected = MoveMs;
        else if (command == CmdDrawTile)
            expected = MoveMs / 2;
        robotTurns += asksTheWatchedSeat;
        if (!last) {
            EXPECT_EQ(watching.steps[k].waitMs, expected);
        }
    }
    EXPECT_GT(robotTurns, 10);
}

} // namespace

namespace {

// The frames of a spectator's opening that come before the hand's next frame.
struct Opening {
    Frame roundSetup{};
    std::vector<Frame> players;
    std::vector<Frame> snapshot;
    Frame next{};
};

Opening OpeningOf(const std::vector<Frame>& frames, size_t from)
{
    Opening opening;
    if (frames.size() < from + 10)
        return opening;
    opening.roundSetup = frames[from];
    opening.players.assign(frames.begin() + static_cast<long>(from + 1), frames.begin() + static_cast<long>(from + 5));
    opening.snapshot.assign(frames.begin() + static_cast<long>(from + 5), frames.begin() + static_cast<long>(from + 9));
    opening.next = frames[from + 9];
    return opening;
}

// A spectator who joins while a hand runs is rebuilt from a snapshot just
// before a draw from the wall's head; the snapshot holds what a spectator
// who saw every frame of the hand tallies: each seat's hand size and
// laid-out tiles, its discards in the pool, the wall drawn from each end,
// and the watched seat's own tiles. Joined after a kong too.
TEST(WatchedTable, ASpectatorJoiningARunningHandGetsTheTableASpectatorOfTheWholeHandHolds)
{
    struct Case {
        uint32_t seed;
        int discards;
    };
    int afterKongs = 0;
    for (const Case& c : std::vector<Case>{{17, 30}, {17, 7}, {1, 40}, {4, 20}, {11, 50}, {31, 60}, {25, 33}}) {
        SCOPED_TRACE(c.seed);
        SCOPED_TRACE(c.discards);
        WatchedTable table(Options(c.seed));
        table.join(1);
        Watching watching(table);
        ASSERT_TRUE(watching.until(1, CmdDiscard, c.discards));
        const size_t seenBefore = watching.frames[1].size();
        EXPECT_EQ(table.join(2).size(), 1u) << "the login answer";
        ASSERT_TRUE(watching.until(2, CmdDrawTile, 1));

        const std::vector<Frame>& whole = watching.frames[1];
        const std::vector<Frame>& joined = watching.frames[2];
        const Opening opening = OpeningOf(joined, 0);
        ASSERT_EQ(opening.next[FrameCommandLow], CmdDrawTile);
        // It goes on with the frame the first spectator got next.
        const size_t at = whole.size() - 1;
        EXPECT_EQ(whole[at], opening.next);
        EXPECT_GE(at, seenBefore);
        EXPECT_NE(whole[at - 1][FrameCommandLow], CmdOperation) << "not a kong's replacement";
        EXPECT_EQ(opening.players, spectator_frames::Players());

        Tally tally;
        for (size_t k = 0; k < at; ++k)
            tally.add(whole[k]);
        afterKongs += tally.tail > 0;
        const auto handStart = *std::find_if(whole.rbegin() + static_cast<long>(whole.size() - at), whole.rend(),
                                             [](const Frame& frame) { return frame[FrameCommandLow] == CmdHandStart; });
        const auto wildTile = *std::find_if(whole.rbegin() + static_cast<long>(whole.size() - at), whole.rend(),
                                            [](const Frame& frame) { return frame[FrameCommandLow] == CmdWildTile; });
        EXPECT_EQ(NonzeroBytes(opening.roundSetup),
                  (FrameBytes{{3, 41}, {6, handStart[6]}, {9, handStart[9]}, {11, handStart[11]},
                              {13, wildTile[13]}, {15, wildTile[15]}, {260, 0x12}, {261, 0x34}}));
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(seat);
            const Frame& frame = opening.snapshot[static_cast<size_t>(seat)];
            EXPECT_EQ(frame[FrameCommandLow], CmdTableSnapshot);
            EXPECT_EQ(frame[FrameSeat], 1 << seat);
            EXPECT_EQ(frame[FrameCount], tally.pool[seat]);
            EXPECT_EQ(Word(frame, 1), tally.head);
            EXPECT_EQ(Word(frame, 3), 135 - tally.tail);
            std::vector<TileCode> exposed;
            std::vector<TileCode> concealed;
            for (int pair = 0; pair < 24; ++pair) {
                const int tag = frame[16 + 2 * pair];
                if (tag == 0x20)
                    exposed.push_back(frame[17 + 2 * pair]);
                else if (tag == 0x10)
                    concealed.push_back(frame[17 + 2 * pair]);
                else
                    EXPECT_EQ(tag, 0) << pair;
            }
            EXPECT_EQ(exposed, tally.exposed[seat]);
            EXPECT_EQ(static_cast<int>(concealed.size()), tally.concealed[seat]);
            if (seat == 2) {
                std::vector<TileCode> watched = tally.watched;
                std::sort(watched.begin(), watched.end());
                std::sort(concealed.begin(), concealed.end());
                EXPECT_EQ(concealed, watched);
            }
        }
    }
    EXPECT_GT(afterKongs, 0);
}

} // namespace

namespace {

// Seed 17 with the first spectator held back for 30 discards: the hand is
// played without pauses until then, and the spectator's first frames after
// its login are the seating and the snapshot of that table, then the
// watched seat's draw. Seat bit 1 (the dealer) has chowed 6-7-8 of
// characters, bit 2 chowed 7-8-9, bit 4 punged 2 dots and the honour 0x14,
// bit 8 punged 7 bamboo and 1 dots and chowed 1-2-3 bamboo; 23 discards
// lie in the pools (30 less seven claims); 76 tiles are off the wall's
// head (53 dealt, the indicator, 22 draws) and none off its end.
TEST(WatchedTable, TheFirstSpectatorHeldBackForThirtyDiscardsOfSeedSeventeenIsShownThisSnapshot)
{
    WatchedTable table(Options(17, true, 30));
    table.join(1);
    Watching watching(table);
    ASSERT_TRUE(watching.until(1, CmdDrawTile, 1));
    const std::vector<Frame>& got = watching.frames[1];
    ASSERT_EQ(got.size(), 10u);
    for (size_t k = 0; k + 1 < watching.steps.size(); ++k)
        EXPECT_EQ(watching.steps[k].waitMs, 0) << "nobody watches yet: " << k;
    EXPECT_EQ(watching.steps.back().waitMs, MoveMs / 2);

    const FrameBytes stamp = {{260, 0x12}, {261, 0x34}};
    auto with = [&stamp](FrameBytes bytes) {
        bytes.insert(stamp.begin(), stamp.end());
        return bytes;
    };
    // Dealer seat bit 1, dice 1 and 3, the wild tile 0x13 after the indicator 0x12.
    EXPECT_EQ(NonzeroBytes(got[0]), with({{3, 41}, {6, 1}, {9, 1}, {11, 3}, {13, 0x13}, {15, 0x12}}));
    EXPECT_EQ(std::vector<Frame>(got.begin() + 1, got.begin() + 5), spectator_frames::Players());
    EXPECT_EQ(NonzeroBytes(got[5]),
              with({{3, 40}, {6, 1}, {7, 7}, {11, 76}, {15, 135}, {16, 0x20}, {17, 0x46}, {18, 0x20}, {19, 0x47},
                    {20, 0x20}, {21, 0x48}, {22, 0x10}, {23, 0x49}, {24, 0x10}, {25, 0x48}, {26, 0x10}, {27, 0x28},
                    {28, 0x10}, {29, 0x22}, {30, 0x10}, {31, 0x12}, {32, 0x10}, {33, 0x26}, {34, 0x10}, {35, 0x24},
                    {36, 0x10}, {37, 0x88}, {38, 0x10}, {39, 0x43}, {40, 0x10}, {41, 0x11}}));
    EXPECT_EQ(NonzeroBytes(got[6]),
              with({{3, 40}, {6, 2}, {7, 6}, {11, 76}, {15, 135}, {16, 0x20}, {17, 0x47}, {18, 0x20}, {19, 0x48},
                    {20, 0x20}, {21, 0x49}, {22, 0x10}, {23, 0x84}, {24, 0x10}, {25, 0x15}, {26, 0x10}, {27, 0x82},
                    {28, 0x10}, {29, 0x43}, {30, 0x10}, {31, 0x86}, {32, 0x10}, {33, 0x84}, {34, 0x10}, {35, 0x83},
                    {36, 0x10}, {37, 0x17}, {38, 0x10}, {39, 0x49}, {40, 0x10}, {41, 0x46}}));
    EXPECT_EQ(NonzeroBytes(got[7]),
              with({{3, 40}, {6, 4}, {7, 4}, {11, 76}, {15, 135}, {16, 0x20}, {17, 0x82}, {18, 0x20}, {19, 0x82},
                    {20, 0x20}, {21, 0x82}, {22, 0x20}, {23, 0x14}, {24, 0x20}, {25, 0x14}, {26, 0x20}, {27, 0x14},
                    {28, 0x10}, {29, 0x16}, {30, 0x10}, {31, 0x45}, {32, 0x10}, {33, 0x13}, {34, 0x10}, {35, 0x45},
                    {36, 0x10}, {37, 0x21}, {38, 0x10}, {39, 0x46}, {40, 0x10}, {41, 0x16}}));
    EXPECT_EQ(NonzeroBytes(got[8]),
              with({{3, 40}, {6, 8}, {7, 6}, {11, 76}, {15, 135}, {16, 0x20}, {17, 0x27}, {18, 0x20}, {19, 0x27},
                    {20, 0x20}, {21, 0x27}, {22, 0x20}, {23, 0x81}, {24, 0x20}, {25, 0x81}, {26, 0x20}, {27, 0x81},
                    {28, 0x20}, {29, 0x21}, {30, 0x20}, {31, 0x23}, {32, 0x20}, {33, 0x22}, {34, 0x10}, {35, 0x46},
                    {36, 0x10}, {37, 0x16}, {38, 0x10}, {39, 0x43}, {40, 0x10}, {41, 0x48}}));
    EXPECT_EQ(NonzeroBytes(got[9]), with({{3, 5}, {6, 4}, {15, 0x23}}));
}

// A spectator who logs in between a hand's start and its wild tile waits:
// it is shown the table at the hand's first draw from the head after that.
TEST(WatchedTable, ASpectatorWhoLogsInWhileAHandOpensIsShownItAtItsFirstDrawAfterTheWildTile)
{
    WatchedTable table(Options(17, true));
    table.join(1);
    Watching watching(table);
    ASSERT_TRUE(watching.until(1, CmdPaoChoice, 1));
    table.join(2);
    ASSERT_TRUE(watching.until(2, CmdDrawTile, 1));
    const std::vector<Frame>& whole = watching.frames[1];
    const std::vector<Frame>& joined = watching.frames[2];
    ASSERT_EQ(joined.size(), 10u);
    EXPECT_EQ(joined[0][FrameCommandLow], CmdRoundSetup);
    EXPECT_EQ(joined[5][FrameCommandLow], CmdTableSnapshot);
    const auto wild = std::find_if(whole.begin(), whole.end(),
                                   [](const Frame& frame) { return frame[FrameCommandLow] == CmdWildTile; });
    ASSERT_NE(wild, whole.end());
    // The dealer discards first, then the next seat draws.
    const auto draw = std::find_if(wild, whole.end(),
                                   [](const Frame& frame) { return frame[FrameCommandLow] == CmdDrawTile; });
    ASSERT_NE(draw, whole.end());
    EXPECT_EQ(*draw, joined[9]);
    EXPECT_EQ(draw + 1, whole.end());
    EXPECT_EQ(joined[5][FrameCount], 1) << "the dealer's first discard";
}

// A spectator who leaves is sent nothing more; with nobody left the table
// waits, and plays on for the next one, who joins at the next head draw.
TEST(WatchedTable, TheTableWaitsWhileNobodyWatchesAndPlaysOnForTheNextSpectator)
{
    WatchedTable table(Options(17));
    table.join(1);
    Watching watching(table);
    ASSERT_TRUE(watching.until(1, CmdDiscard, 5));
    table.leave(1);
    const size_t sent = watching.frames[1].size();
    const WatchStep idle = table.step();
    EXPECT_TRUE(idle.deliveries.empty());
    EXPECT_LT(idle.waitMs, 0);
    EXPECT_EQ(watching.frames[1].size(), sent);

    table.join(3);
    ASSERT_TRUE(watching.until(3, CmdDrawTile, 1));
    EXPECT_EQ(watching.frames[1].size(), sent);
    EXPECT_EQ(watching.frames[3].size(), 10u);
    EXPECT_EQ(watching.frames[3][0][FrameCommandLow], CmdRoundSetup);
}

} // namespace
