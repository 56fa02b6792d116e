#pragma once

#include "protocol/frame.h"
#include "protocol/frame_codec.h"
#include "protocol/frame_writer.h"
#include "protocol/tiles.h"
#include "table_server/game_table.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What the game table's tests share: a pretend client, walls set up for a
// case, and finding frames in what was sent.
namespace game_table_test {

inline constexpr int OwnSeatBit = 4;

inline int Word(const Frame& frame, int index)
{
    return frame[FrameValues + 2 * index] << 8 | frame[FrameValues + 2 * index + 1];
}

inline GameOptions Options(uint32_t seed, int turnSeconds = 15)
{
    GameOptions options;
    options.seed = seed;
    options.turnSeconds = turnSeconds;
    return options;
}

inline Frame LoginFrame()
{
    return BuildLoginFrame(u"player1", u"secret").value();
}

inline Frame PaoAnswer(int16_t answer)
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

inline std::vector<Frame> Of(const std::vector<Frame>& frames, int command)
{
    std::vector<Frame> found;
    std::copy_if(frames.begin(), frames.end(), std::back_inserter(found),
                 [command](const Frame& frame) { return frame[FrameCommandLow] == command; });
    return found;
}

// A game with the pretend client that plays it.
struct ClaimedGame {
    std::unique_ptr<GameTable> table;
    std::unique_ptr<PretendClient> client;
};

// A wall whose tiles at the given positions are the given ones, the rest in any order.
inline std::vector<TileCode> WallWith(const std::map<int, TileCode>& placed)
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

// Seat bit 2 is dealt wall tiles 4-7, 20-23 and 36-39 and draws 50; the
// indicator is tile 48; the dealer at seat bit 1 discards tile 53 first.
inline std::map<int, TileCode> SecondSeatDealt(const std::vector<TileCode>& hand)
{
    const std::vector<int> positions = {4, 5, 6, 7, 20, 21, 22, 23, 36, 37, 38, 39, 50};
    std::map<int, TileCode> placed;
    for (size_t k = 0; k < hand.size() && k < positions.size(); ++k)
        placed[positions[k]] = hand[k];
    return placed;
}

inline size_t IndexOf(const std::vector<Frame>& frames, int command, int seat)
{
    const auto found = std::find_if(frames.begin(), frames.end(), [&](const Frame& frame) {
        return frame[FrameCommandLow] == command && frame[FrameSeat] == seat;
    });
    return static_cast<size_t>(found - frames.begin());
}

} // namespace game_table_test
