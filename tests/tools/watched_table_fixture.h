#pragma once

#include "protocol/frame.h"
#include "protocol/tiles.h"
#include "table_server/game_table.h"
#include "table_server/watched_table.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

// What the watched table's tests share: its options, stepping it and taking
// a spectator's share, and the table as a spectator who saw every frame
// tallies it.
namespace watched_table_test {

inline constexpr int WatchedSeatBit = 4;
inline constexpr int MoveMs = 100;

inline GameOptions Options(uint32_t seed, bool pao = false, int joinAfter = 0)
{
    GameOptions options;
    options.seed = seed;
    options.watch = true;
    options.moveMs = MoveMs;
    options.paoPrompt = pao;
    options.joinAfterDiscards = joinAfter;
    return options;
}

inline int Word(const Frame& frame, int index)
{
    return frame[FrameValues + 2 * index] << 8 | frame[FrameValues + 2 * index + 1];
}

inline int SeatIndexOf(const Frame& frame)
{
    const int bit = frame[FrameSeat];
    return bit == 8 ? 3 : bit / 2;
}

// Steps the table and keeps what each spectator was sent, with the pause
// that followed each step.
struct Watching {
    explicit Watching(WatchedTable& watched)
        : table(watched)
    {
    }

    // One step; false when the table waits for a spectator.
    bool step()
    {
        const WatchStep step = table.step();
        for (const auto& [spectator, frame] : step.deliveries)
            frames[spectator].push_back(frame);
        steps.push_back(step);
        return step.waitMs >= 0;
    }

    // Steps until the spectator has been sent count frames of command, or
    // the table stops; false when it stopped first.
    bool until(int spectator, int command, int count, int maxSteps = 5000)
    {
        for (int n = 0; n < maxSteps; ++n) {
            const auto& got = frames[spectator];
            if (std::count_if(got.begin(), got.end(), [&](const Frame& f) { return f[FrameCommandLow] == command; })
                >= count)
                return true;
            if (!step())
                return false;
        }
        return false;
    }

    WatchedTable& table;
    std::map<int, std::vector<Frame>> frames;
    std::vector<WatchStep> steps;
};

// The running hand as a spectator tallies it from every frame of it: each
// seat's hand size and laid-out tiles, the discards left in the pools, the
// wall drawn from each end, and the watched seat's own tiles.
struct Tally {
    std::array<int, 4> concealed{};
    std::array<std::vector<TileCode>, 4> exposed;
    std::array<int, 4> pool{};
    std::vector<TileCode> watched;
    int head = 0;
    int tail = 0;

    void add(const Frame& frame)
    {
        const int seat = SeatIndexOf(frame);
        switch (frame[FrameCommandLow]) {
        case CmdHandStart:
            *this = Tally{};
            break;
        case CmdDeal:
            for (int& count : concealed)
                count += 12;
            for (int k = 0; k < 12; ++k)
                watched.push_back(static_cast<TileCode>(frame[16 + 2 * k] + 16 * frame[17 + 2 * k]));
            head += 48;
            break;
        case CmdWildTile:
            ++head;
            break;
        case CmdDrawTile:
            ++concealed[seat];
            if (m_replacementDue)
                ++tail;
            else
                ++head;
            m_replacementDue = false;
            if (seat == 2)
                watched.push_back(frame[FrameValues + 7]);
            break;
        case CmdDiscard:
            --concealed[seat];
            ++pool[seat];
            m_discarder = seat;
            if (seat == 2)
                take(frame[FrameValues + 7], 1);
            break;
        case CmdOperation:
            operation(seat, frame);
            break;
        default:
            break;
        }
    }

private:
    void operation(int seat, const Frame& frame)
    {
        const int op = Word(frame, 0);
        const auto tile = static_cast<TileCode>(frame[FrameValues + 7]);
        auto& laid = exposed[seat];
        switch (op) {
        case 4: // chow: the two hand tiles, then the discard
            concealed[seat] -= 2;
            --pool[m_discarder];
            for (int k = 1; k <= 3; ++k)
                laid.push_back(static_cast<TileCode>(frame[FrameValues + 2 * k + 1]));
            break;
        case 8:
            concealed[seat] -= 2;
            --pool[m_discarder];
            laid.insert(laid.end(), 3, tile);
            if (seat == 2)
                take(tile, 2);
            break;
        case 16:
            concealed[seat] -= 3;
            --pool[m_discarder];
            laid.insert(laid.end(), 4, tile);
            if (seat == 2)
                take(tile, 3);
            m_replacementDue = true;
            break;
        case 32:
            concealed[seat] -= 4;
            laid.insert(laid.end(), 4, tile);
            if (seat == 2)
                take(tile, 4);
            m_replacementDue = true;
            break;
        case 64:
            concealed[seat] -= 1;
            laid.push_back(tile);
            if (seat == 2)
                take(tile, 1);
            m_replacementDue = true;
            break;
        default:
            break;
        }
    }

    void take(TileCode tile, int count)
    {
        for (int n = 0; n < count; ++n) {
            const auto held = std::find(watched.begin(), watched.end(), tile);
            if (held != watched.end())
                watched.erase(held);
        }
    }

    int m_discarder = 0;
    bool m_replacementDue = false;
};

} // namespace watched_table_test
