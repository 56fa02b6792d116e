/*
 * Builds the extra frames a spectator of the watched table gets: one player-information frame per
 * seat, the round-setup frame, one snapshot frame per seat, and a filtered copy of the watched
 * seat's frames. Seats are addressed through SeatBit, so seat index 0..3 becomes 1, 2, 4 or 8 in
 * the seat byte. PlayerAt picks each seat's player from the game_rules opponents.
 */
#include "table_server/spectator_frames.h"

#include "table_server/game_rules.h"

#include "protocol/frame_writer.h"

#include <algorithm>

using namespace game_rules;

namespace {

constexpr int SeatCount = 4;

constexpr int DialectOffset = 210;
constexpr int VoiceCodeOffset = 218;
constexpr int UserIdOffset = 226;
const char* const Dialect = "27";

// A snapshot frame's (tag, tile) pairs from byte 16.
constexpr int PairsOffset = 16;
constexpr int MaxPairs = 24;
constexpr int MaxConcealedPairs = 14;
constexpr uint8_t ConcealedTag = 0x10;
constexpr uint8_t ExposedTag = 0x20;
constexpr int MaxCount = 255;
constexpr int LastWallTile = 135;

constexpr int16_t NextDealerNotice = 2;
constexpr int TicketBytes = 4;

uint8_t SeatBit(int seatIndex)
{
    return static_cast<uint8_t>(1 << seatIndex);
}

// Returns the opponent seated at seatIndex, and OwnPlayer for any index that no opponent holds.
const SeatPlayer& PlayerAt(int seatIndex)
{
    for (const SeatPlayer& opponent : Opponents) {
        if (opponent.seatIndex == seatIndex)
            return opponent;
    }
    return OwnPlayer;
}

} // namespace

namespace spectator_frames {

std::vector<Frame> Players()
{
    std::vector<Frame> frames;
    for (int index = 0; index < SeatCount; ++index) {
        const SeatPlayer& player = PlayerAt(index);
        frames.push_back(PlayerInformation(SeatBit(index), player, player.name)
                             .text(DialectOffset, QString::fromLatin1(Dialect))
                             .text(VoiceCodeOffset, QString::fromLatin1(player.voiceCode))
                             .int64LE(UserIdOffset, static_cast<int64_t>(player.userId))
                             .frame());
    }
    return frames;
}

Frame RoundSetup(const TableView& view)
{
    return build(CmdRoundSetup)
        .seat(SeatBit(view.dealer))
        .value(0, view.dice[0])
        .value(1, view.dice[1])
        .value(2, view.wild)
        .value(3, view.indicator)
        .frame();
}

std::vector<Frame> Snapshot(const TableView& view)
{
    std::vector<Frame> frames;
    for (int index = 0; index < SeatCount; ++index) {
        FrameWriter frame = build(CmdTableSnapshot);
        // The discard count is clamped to one byte, so 300 is sent as 255. Value 1 carries
        // headDrawn as it is, and value 3 counts down from LastWallTile, so a tailDrawn of 2 is
        // written as 133.
        frame.seat(SeatBit(index))
            .count(static_cast<uint8_t>(std::clamp(view.poolDiscards[index], 0, MaxCount)))
            .value(1, static_cast<int16_t>(view.headDrawn))
            .value(3, static_cast<int16_t>(LastWallTile - view.tailDrawn));
        // Pair n takes the two bytes at PairsOffset + 2n, so 24 pairs fill bytes 16 to 63. Exposed
        // tiles go first, and concealed ones are capped at 14 and the whole at 24. For example, 12
        // exposed and 14 concealed tiles send 12 concealed pairs.
        int pair = 0;
        const auto add = [&](uint8_t tag, TileCode tile) {
            frame.byte(PairsOffset + 2 * pair, tag).byte(PairsOffset + 2 * pair + 1, tile);
            ++pair;
        };
        for (TileCode tile : view.exposed[index]) {
            if (pair < MaxPairs)
                add(ExposedTag, tile);
        }
        int concealed = 0;
        for (TileCode tile : view.concealed[index]) {
            if (pair < MaxPairs && concealed++ < MaxConcealedPairs)
                add(ConcealedTag, tile);
        }
        frames.push_back(frame.frame());
    }
    return frames;
}

Frame ForSpectator(const Frame& frame)
{
    // The notice word is read high byte first from value bytes 6 and 7. Only a continue frame
    // whose notice is 2 changes: its copy gets the four ticket bytes zeroed. Every other frame is
    // returned as it is.
    const int notice = frame[FrameValues + 6] << 8 | frame[FrameValues + 7];
    if (frame[FrameCommandLow] != CmdContinue || notice != NextDealerNotice)
        return frame;
    Frame without = frame;
    std::fill_n(without.begin() + FrameReconnectTicket, TicketBytes, uint8_t{0});
    return without;
}

} // namespace spectator_frames
