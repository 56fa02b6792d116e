/*
 * Checks the frames spectator_frames builds for a spectator, mostly by comparing a frame's nonzero
 * bytes with an offset-to-value map. Players gives one frame per seat. RoundSetup turns a
 * TableView into the round's opening frame, and Snapshot turns one into a catch-up frame per seat.
 * ForSpectator filters a frame that the watched seat was sent. With and Text assemble the expected
 * maps, and the frames the module builds itself also carry the session stamp.
 */
#include "protocol/frame.h"
#include "table_server/spectator_frames.h"
#include "table_server/table_view.h"

#include "doubles/frame_bytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The session stamp every server frame carries.
const FrameBytes Stamp = {{260, 0x12}, {261, 0x34}};

// Returns a copy of bytes with the entries of more added, so an expectation can be built piece by
// piece from Stamp and Text runs.
FrameBytes With(FrameBytes bytes, const FrameBytes& more)
{
    bytes.insert(more.begin(), more.end());
    return bytes;
}

// Lays a run of byte values out from offset upward: Text(48, {'m', '3'}) maps 48 to 'm' and 49 to
// '3'.
FrameBytes Text(int offset, const std::vector<int>& bytes)
{
    FrameBytes text;
    for (size_t k = 0; k < bytes.size(); ++k)
        text[offset + static_cast<int>(k)] = bytes[k];
    return text;
}

TEST(SpectatorFrames, EachPlayerComesUnderItsSeatBitWithTheUserIdItIsWatchedBy)
{
    // Frame k carries seat bit 1 << k, as the cases below check, so the watched player's frame,
    // under bit 4, is frames[2].
    const std::vector<Frame> frames = spectator_frames::Players();
    ASSERT_EQ(frames.size(), 4u);
    // The watched player: the player mode's own block under seat bit 4, its
    // account name, dialect, voice code and user id 10001 (0x2711, low byte first).
    FrameBytes watched = {{3, 20}, {6, 4}, {64, 1}, {96, 0xE0}, {97, 0x2E}, {226, 0x11}, {227, 0x27}};
    watched = With(watched, Text(16, {0xD2, 0xBB, 0xBA, 0xC5, 0xCD, 0xE6, 0xBC, 0xD2}));
    watched = With(watched, Text(48, {'m', '3'}));
    watched = With(watched, Text(112, {0xC8, 0xB8, 0xCA, 0xA5}));
    watched = With(watched, Text(168, {'p', 'l', 'a', 'y', 'e', 'r', '1'}));
    watched = With(watched, Text(184, {'1', '0', '0', '0', '1'}));
    watched = With(watched, Text(210, {'2', '7'}));
    watched = With(watched, Text(218, {'1', '0'}));
    // The whole frame is pinned here, so any stray nonzero byte in the watched player's frame
    // fails; the other three frames are checked field by field below.
    EXPECT_EQ(NonzeroBytes(frames[2]), With(watched, Stamp));

    // One row per frame, in frame order, listing only what differs between players; the shared
    // fields are checked the same way for each.
    struct Case {
        int seatBit;
        std::vector<int> account;
        int userIdLow;
        std::vector<int> voiceCode;
    };
    // Every user id shares the high byte 0x27, so the low byte alone tells them apart: 0x13 makes
    // 0x2713, that is 10003, for seat bit 1.
    const std::vector<Case> cases = {
        {1, {'p', 'l', 'a', 'y', 'e', 'r', '3'}, 0x13, {'2', '0'}},
        {2, {'p', 'l', 'a', 'y', 'e', 'r', '4'}, 0x14, {'1', '0'}},
        {4, {'p', 'l', 'a', 'y', 'e', 'r', '1'}, 0x11, {'1', '0'}},
        {8, {'p', 'l', 'a', 'y', 'e', 'r', '2'}, 0x12, {'2', '0'}},
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].seatBit);
        EXPECT_EQ(frames[k][6], cases[k].seatBit);
        for (size_t n = 0; n < cases[k].account.size(); ++n)
            EXPECT_EQ(frames[k][168 + n], cases[k].account[n]);
        // The byte right after the account name must be zero, so the name ends there and does not
        // run on into a longer string.
        EXPECT_EQ(frames[k][168 + cases[k].account.size()], 0);
        EXPECT_EQ(frames[k][226], cases[k].userIdLow);
        EXPECT_EQ(frames[k][227], 0x27);
        // A zero third byte keeps each user id to the two bytes checked above.
        EXPECT_EQ(frames[k][228], 0);
        // Every player carries the same '27' at 210; only the two-byte code at 218 differs between
        // them.
        EXPECT_EQ(frames[k][210], '2');
        EXPECT_EQ(frames[k][211], '7');
        EXPECT_EQ(frames[k][218], cases[k].voiceCode[0]);
        EXPECT_EQ(frames[k][219], cases[k].voiceCode[1]);
        // Nothing a seated player's frame would not carry: no ready mark, no rules.
        for (int offset : {208, 234, 235, 236, 237, 238, 240, 255})
            EXPECT_EQ(frames[k][offset], 0) << offset;
    }
}

TEST(SpectatorFrames, TheRoundSetupNamesTheDealerTheFirstTwoDiceAndTheWildAndIndicatorTiles)
{
    TableView view;
    // Dealer 3 must come out as seat bit 8 at byte 6. Only the first two dice reach the frame, at
    // bytes 9 and 11, so 6 and 1 leave no trace. The wild and indicator tiles go to bytes 13 and
    // 15.
    view.dealer = 3;
    view.dice = {2, 5, 6, 1};
    view.wild = 0x88;
    view.indicator = 0x87;
    EXPECT_EQ(NonzeroBytes(spectator_frames::RoundSetup(view)),
              With({{3, 41}, {6, 8}, {9, 2}, {11, 5}, {13, 0x88}, {15, 0x87}}, Stamp));
}

// A running hand: seat 0 (bit 1) has punged and holds two tiles, seat 2
// (bit 4) has one concealed kong and a one-tile kong of the red dragon.
TableView RunningHand()
{
    // Seat 3 gets no tiles at all, so its frame carries only the shared counters and its pool
    // count.
    TableView view;
    view.started = view.dealt = true;
    view.dealer = 1;
    view.wild = 0x25;
    view.indicator = 0x24;
    view.concealed[0] = {0x11, 0x23};
    view.exposed[0] = {0x81, 0x81, 0x81};
    view.concealed[1] = {0x42};
    view.concealed[2] = {0x29, 0x17};
    view.exposed[2] = {0x46, 0x46, 0x46, 0x46, 0x15};
    // One pool count per seat, indexed like concealed and exposed; seat 1's zero leaves byte 7
    // unset in its frame.
    view.poolDiscards = {2, 0, 7, 1};
    view.headDrawn = 60;
    // With two replacement draws, the counter at byte 15 comes out as 135 - 2 = 133.
    view.tailDrawn = 2;
    return view;
}

TEST(SpectatorFrames, ASnapshotFrameListsASeatsLaidOutTilesThenItsHandWithItsPoolAndTheWallCounters)
{
    // After the header, each tile is a pair from byte 16 on: marker 0x20 for a laid-out tile, 0x10
    // for one in the hand, then the tile code.
    const std::vector<Frame> frames = spectator_frames::Snapshot(RunningHand());
    ASSERT_EQ(frames.size(), 4u);
    // Count: the discards in its pool; value(1): tiles drawn from the head;
    // value(3): 135 less the replacement draws.
    EXPECT_EQ(NonzeroBytes(frames[0]), With({{3, 40}, {6, 1}, {7, 2}, {11, 60}, {15, 133}, {16, 0x20}, {17, 0x81},
                                             {18, 0x20}, {19, 0x81}, {20, 0x20}, {21, 0x81}, {22, 0x10}, {23, 0x11},
                                             {24, 0x10}, {25, 0x23}},
                                            Stamp));
    // Seat 1 has an empty pool, so there is no byte 7, and its single concealed tile is the only
    // pair.
    EXPECT_EQ(NonzeroBytes(frames[1]), With({{3, 40}, {6, 2}, {11, 60}, {15, 133}, {16, 0x10}, {17, 0x42}}, Stamp));
    EXPECT_EQ(NonzeroBytes(frames[2]),
              With({{3, 40}, {6, 4}, {7, 7}, {11, 60}, {15, 133}, {16, 0x20}, {17, 0x46}, {18, 0x20}, {19, 0x46},
                    {20, 0x20}, {21, 0x46}, {22, 0x20}, {23, 0x46}, {24, 0x20}, {25, 0x15}, {26, 0x10}, {27, 0x29},
                    {28, 0x10}, {29, 0x17}},
                   Stamp));
    // Seat 3 holds nothing, so only its pool count of 1 and the shared counters remain.
    EXPECT_EQ(NonzeroBytes(frames[3]), With({{3, 40}, {6, 8}, {7, 1}, {11, 60}, {15, 133}}, Stamp));
}

TEST(SpectatorFrames, ASnapshotFrameKeepsToWhatItsBytesHold)
{
    TableView view = RunningHand();
    // 300 discards do not fit a byte; the count must stop at 255 rather than wrap round to 300 -
    // 256 = 44.
    view.poolDiscards[1] = 300;
    // Fifteen tiles in hand, but only fourteen pairs may appear, the last at pair index 13 (byte
    // 42).
    view.concealed[1] = std::vector<TileCode>(15, 0x31);
    // 16 laid-out plus 14 concealed tiles make 30, past the 24-pair limit, so seat 3 shows all 16
    // laid-out pairs and only 8 tiles from its hand.
    view.exposed[3] = std::vector<TileCode>(16, 0x82);
    view.concealed[3] = std::vector<TileCode>(14, 0x19);
    const std::vector<Frame> frames = spectator_frames::Snapshot(view);
    // The count byte stops at 255 and a hand at 14 tiles.
    EXPECT_EQ(frames[1][7], 255);
    EXPECT_EQ(frames[1][16 + 2 * 13], 0x10);
    EXPECT_EQ(frames[1][16 + 2 * 14], 0);
    // 24 pairs at most: the laid-out tiles first.
    EXPECT_EQ(frames[3][16 + 2 * 15], 0x20);
    EXPECT_EQ(frames[3][16 + 2 * 16], 0x10);
    // Pair 23 (byte 62) is the 24th and last; byte 64, where a 25th would begin, stays zero.
    EXPECT_EQ(frames[3][16 + 2 * 23], 0x10);
    EXPECT_EQ(frames[3][16 + 2 * 23 + 2], 0);
}

TEST(SpectatorFrames, ASpectatorGetsTheNextDealerNoticeWithoutThePlayersReconnectTicket)
{
    // The notice is told apart by command 16 together with 2 at byte 15; bytes 268 to 271 hold the
    // player's ticket.
    Frame notice{};
    notice[3] = 16;
    notice[6] = 2;
    notice[15] = 2;
    notice[260] = 0x12;
    // Each ticket byte ends up nonzero (268 narrows to 12, and so on up to 15), so clearing them
    // shows in NonzeroBytes.
    for (int k = 268; k < 272; ++k)
        notice[k] = static_cast<uint8_t>(k);
    EXPECT_EQ(NonzeroBytes(spectator_frames::ForSpectator(notice)),
              (FrameBytes{{3, 16}, {6, 2}, {15, 2}, {260, 0x12}}));
    // Every other frame goes out as the watched seat got it.
    Frame draw = notice;
    // Changing only the command, or below only byte 15, makes the frame something other than the
    // notice, and it must then pass through untouched, ticket bytes included.
    draw[3] = 5;
    EXPECT_EQ(spectator_frames::ForSpectator(draw), draw);
    Frame ready = notice;
    ready[15] = 1;
    EXPECT_EQ(spectator_frames::ForSpectator(ready), ready);
}

} // namespace
