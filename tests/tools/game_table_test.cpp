#include "protocol/frame_codec.h"
#include "protocol/frame_writer.h"
#include "protocol/tiles.h"
#include "table_server/game_table.h"
#include "table_server/winning_hand.h"

#include "doubles/frame_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int OwnSeatBit = 4;

int Word(const Frame& frame, int index)
{
    return frame[FrameValues + 2 * index] << 8 | frame[FrameValues + 2 * index + 1];
}

GameOptions Options(uint32_t seed, int turnSeconds = 15)
{
    GameOptions options;
    options.seed = seed;
    options.turnSeconds = turnSeconds;
    return options;
}

Frame LoginFrame()
{
    return BuildLoginFrame(u"player1", u"secret").value();
}

Frame PaoAnswer(int16_t answer)
{
    return FrameWriter().command(CmdPaoChoice).seat(OwnSeatBit).value(3, answer).frame();
}

// Plays the client's side as simply as it can: passes every claim and
// discards its newest tile whenever its hand is due to discard.
class PretendClient {
public:
    explicit PretendClient(GameTable& table)
        : m_table(table)
    {
    }

    // Sends frame and answers what comes back until the server waits for
    // nothing this client would send by itself (a hand end).
    void send(const Frame& frame)
    {
        std::vector<Frame> pending = {frame};
        while (!pending.empty() && m_answers < MaxAnswers) {
            const Frame next = pending.front();
            pending.erase(pending.begin());
            ++m_answers;
            for (const Frame& received : m_table.onClientFrame(next)) {
                sent.push_back(received);
                if (auto answer = answerTo(received))
                    pending.push_back(*answer);
            }
        }
    }

    std::vector<Frame> sent;
    std::vector<TileCode> hand;
    std::vector<TileCode> discards;
    int16_t paoAnswer = 0;
    // Answered with instead of a pass, the first time it is offered.
    int16_t claim = 0;
    // Where in sent the answer to that offer begins; 0 while it was not offered.
    size_t claimedAt = 0;
    TileCode claimedTile = 0;
    // An own offer with any of these bits is left unanswered, for the test
    // to answer; stoppedAt is where in sent it is.
    int16_t stopOn = 0;
    size_t stoppedAt = 0;

private:
    static constexpr int MaxAnswers = 1000;

    std::optional<Frame> answerTo(const Frame& frame)
    {
        const bool own = frame[FrameSeat] == OwnSeatBit;
        switch (frame[FrameCommandLow]) {
        case CmdPaoChoice:
            return PaoAnswer(paoAnswer);
        case CmdDeal:
            for (int k = 0; k < frame[FrameValues + 3]; ++k)
                hand.push_back(static_cast<TileCode>(frame[16 + 2 * k] + 16 * frame[17 + 2 * k]));
            break;
        case CmdDrawTile:
            if (own)
                hand.push_back(frame[FrameValues + 7]);
            break;
        case CmdDiscard:
            lastDiscard = frame[FrameValues + 7];
            break;
        case CmdOfferOperations:
            if (!own)
                break;
            if ((Word(frame, 0) & stopOn) != 0) {
                stoppedAt = sent.size() - 1;
                break;
            }
            if (claim != 0 && claimedAt == 0 && (Word(frame, 0) & claim) != 0) {
                claimedAt = sent.size();
                claimedTile = claim == 32 ? HeldFour() : lastDiscard;
                const int taken = claim == 8 ? 2 : claim == 16 ? 3 : claim == 32 ? 4 : 0;
                for (int n = 0; n < taken; ++n)
                    hand.erase(std::find(hand.begin(), hand.end(), claimedTile));
                const auto named = static_cast<int16_t>(ClaimTileFlag | claimedTile);
                return FrameWriter().command(CmdOperation).seat(OwnSeatBit).value(0, claim).value(3, named).frame();
            }
            if (hand.size() % 3 == 2) {
                const TileCode tile = hand.back();
                hand.pop_back();
                discards.push_back(tile);
                return FrameWriter().command(CmdDiscard).seat(OwnSeatBit).value(3, DiscardTileFlag | tile).frame();
            }
            return FrameWriter().command(CmdOperation).seat(OwnSeatBit).value(0, 1).frame();
        default:
            break;
        }
        return std::nullopt;
    }

    TileCode HeldFour() const
    {
        for (TileCode tile : hand) {
            if (std::count(hand.begin(), hand.end(), tile) == 4)
                return tile;
        }
        return 0;
    }

    GameTable& m_table;
    int m_answers = 0;
    TileCode lastDiscard = 0;
};

std::vector<Frame> Of(const std::vector<Frame>& frames, int command)
{
    std::vector<Frame> found;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(found),
                 [command](const Frame& frame) { return frame[FrameCommandLow] == command; });
    return found;
}

TEST(GameTable, TheSameSeedDealsTheSameGameAndAnotherSeedAnother)
{
    GameTable first(Options(7));
    GameTable second(Options(7));
    GameTable other(Options(8));
    const std::vector<Frame> a = first.onClientFrame(LoginFrame());
    EXPECT_EQ(a, second.onClientFrame(LoginFrame()));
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
    EXPECT_EQ(frames[5][FrameSeat], 15);
    EXPECT_EQ(frames[9][FrameCommandLow], CmdHandStart);
    EXPECT_EQ(frames[9][FrameSeat], 1) << "the first dealer";
    EXPECT_EQ(frames[10][FrameCommandLow], CmdDeal);
    EXPECT_EQ(Word(frames[10], 1), 12);
    EXPECT_EQ(frames[11][FrameCommandLow], CmdWildTile);
    // The thirteenth tile to each seat from the dealer on, then the dealer's fourteenth.
    std::vector<int> drawers;
    for (size_t k = 12; k < 17 && k < frames.size(); ++k)
        drawers.push_back(frames[k][FrameCommandLow] == CmdDrawTile ? frames[k][FrameSeat] : -1);
    EXPECT_EQ(drawers, (std::vector<int>{1, 2, 4, 8, 1}));
    // The opponents before the player have discarded, and the player has drawn for its first turn.
    ASSERT_EQ(table.phase(), GameTable::Phase::Discard);
    EXPECT_EQ(NonzeroBytes(frames.back()), (FrameBytes{{3, 6}, {6, 4}, {100, 9}, {260, 0x12}, {261, 0x34}}));
    for (int seat = 0; seat < GameTable::SeatCount; ++seat)
        EXPECT_EQ(table.concealed(seat).size(), seat == GameTable::PlayerIndex ? 14u : 13u) << seat;
}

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
    TileCode notHeld = 0x11;
    while (std::count(hand.begin(), hand.end(), notHeld) > 0)
        ++notHeld;
    EXPECT_TRUE(table.onClientFrame(OwnDiscard(notHeld)).empty());
    EXPECT_TRUE(table.onClientFrame(OwnDiscard(0x0A)).empty()) << "not a tile";
    Frame unmarked = OwnDiscard(hand.front());
    unmarked[14] = 0;
    EXPECT_TRUE(table.onClientFrame(unmarked).empty());
    EXPECT_EQ(table.concealed(GameTable::PlayerIndex), hand);

    const std::vector<Frame> answer = table.onClientFrame(OwnDiscard(hand.front()));
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(NonzeroBytes(answer.front()),
              (FrameBytes{{3, 2}, {6, 4}, {15, hand.front()}, {260, 0x12}, {261, 0x34}}));
}

// The first seed from 1 on whose game offers the player claim, played with it taken.
struct ClaimedGame {
    std::unique_ptr<GameTable> table;
    std::unique_ptr<PretendClient> client;
};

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

// A wall whose tiles at the given positions are the given ones, the rest in any order.
std::vector<TileCode> WallWith(const std::map<int, TileCode>& placed)
{
    std::vector<TileCode> wall;
    GameTable probe(Options(1));
    probe.onClientFrame(LoginFrame());
    wall = probe.wall();
    std::vector<bool> fixed(wall.size(), false);
    for (const auto& [position, tile] : placed) {
        size_t from = 0;
        while (from < wall.size() && (fixed[from] || wall[from] != tile))
            ++from;
        if (from == wall.size())
            return {};
        std::swap(wall[from], wall[static_cast<size_t>(position)]);
        fixed[static_cast<size_t>(position)] = true;
    }
    return wall;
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

// Seat bit 2 is dealt wall tiles 4-7, 20-23 and 36-39 and draws 50; the
// indicator is tile 48; the dealer at seat bit 1 discards tile 53 first.
std::map<int, TileCode> SecondSeatDealt(const std::vector<TileCode>& hand)
{
    const std::vector<int> positions = {4, 5, 6, 7, 20, 21, 22, 23, 36, 37, 38, 39, 50};
    std::map<int, TileCode> placed;
    for (size_t k = 0; k < hand.size() && k < positions.size(); ++k)
        placed[positions[k]] = hand[k];
    return placed;
}

size_t IndexOf(const std::vector<Frame>& frames, int command, int seat)
{
    const auto found = std::find_if(frames.begin(), frames.end(), [&](const Frame& frame) {
        return frame[FrameCommandLow] == command && frame[FrameSeat] == seat;
    });
    return static_cast<size_t>(found - frames.begin());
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

// The answer is taken once per hand, 1 or 0 in value(3); anything else
// leaves the prompt open.
TEST(GameTable, ThePaoPromptHoldsTheDealBackUntilItIsAnsweredOncePerHand)
{
    GameOptions options = Options(1, 9);
    options.paoPrompt = true;
    GameTable table(options);
    const std::vector<Frame> frames = table.onClientFrame(LoginFrame());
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
    EXPECT_EQ(dealt, std::vector<Frame>(direct.begin() + 10, direct.end()));
    EXPECT_EQ(table.phase(), GameTable::Phase::Discard);
}

// The answer is taken once per hand, 1 or 0 in value(3); anything else
// leaves the prompt open.
TEST(GameTable, ThePaoAnswerIsOneOrZero)
{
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
        EXPECT_EQ(dealFrames, c.phase == GameTable::Phase::Pao ? 0u : 1u);
    }
    // Each next hand asks again, after its hand start.
    options.seed = 11;
    GameTable table(options);
    PretendClient client(table);
    client.paoAnswer = 1;
    client.send(LoginFrame());
    ASSERT_EQ(table.phase(), GameTable::Phase::Ready);
    EXPECT_TRUE(table.paoTaken());
    client.send(FrameWriter().command(CmdContinue).seat(OwnSeatBit).value(3, 1).frame());
    EXPECT_EQ(Of(client.sent, CmdPaoChoice).size(), 2u);
    EXPECT_EQ(table.handNumber(), 2);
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
    FrameWriter kong;
    kong.command(CmdOperation).seat(OwnSeatBit).value(0, 32);
    for (int k = 1; k <= 3; ++k)
        kong.value(k, named);
    return kong.frame();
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
