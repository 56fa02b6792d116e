#pragma once

#include "session_world.h"

#include "protocol/tiles.h"

#include <initializer_list>
#include <vector>

// The server's frames of a hand, for a table where alice (seat bit 4) is the
// own seat.
namespace hand_frames {

constexpr int Own = 4;
constexpr int Left = 2;
constexpr int Top = 1;
constexpr int Right = 8;

// The deal of twelve tiles a seat; the own tiles go in as (rank, suit bit)
// pairs from byte 16.
inline Frame Deal(std::initializer_list<int> ownTiles)
{
    Frame frame = ServerFrame(CmdDeal, {{11, 12}});
    int at = 16;
    for (int tile : ownTiles) {
        frame[at++] = static_cast<uint8_t>(tile % 16);
        frame[at++] = static_cast<uint8_t>(tile / 16);
    }
    return frame;
}

inline Frame Draw(int seat, int tile = 0) { return ServerFrame(CmdDrawTile, {{6, seat}, {15, tile}}); }
inline Frame Discard(int seat, int tile) { return ServerFrame(CmdDiscard, {{6, seat}, {15, tile}}); }
inline Frame Offer(int offer) { return ServerFrame(CmdOfferOperations, {{6, Own}, {9, offer}, {100, 8}}); }
inline Frame Operation(int seat, int op, int tile)
{
    return ServerFrame(CmdOperation, {{6, seat}, {9, op}, {11, tile}, {13, tile}, {15, tile}});
}

// One seat's snapshot frame: discards, the wall counters, then the tiles as
// (tag, code) pairs from byte 16, exposed ones first.
inline Frame SnapshotFrame(int seatBit, int discards, int head, int tail, const std::vector<TileCode>& exposed,
                           const std::vector<TileCode>& concealed)
{
    Frame frame = ServerFrame(CmdTableSnapshot, {{6, seatBit}, {7, discards}, {11, head}, {15, tail}});
    int at = 16;
    for (TileCode tile : exposed) {
        frame[at++] = 0x20;
        frame[at++] = static_cast<uint8_t>(tile);
    }
    for (TileCode tile : concealed) {
        frame[at++] = 0x10;
        frame[at++] = static_cast<uint8_t>(tile);
    }
    return frame;
}

// The table seated and the hand started, the deal, and the draws up to the
// own seat's: the own seat holds a pair of 3 bamboo, four 5 dots, East, South
// and West, and 1 to 3 characters, and draws ownDraw.
inline void DealTheOpeningHand(Session& s, int ownDraw)
{
    SeatTableAndStartHand(s);
    s.Arrive(Deal({0x23, 0x23, 0x85, 0x85, 0x85, 0x85, 0x11, 0x12, 0x13, 0x41, 0x42, 0x43}));
    for (int seat : {Top, Left, Own, Right, Top})
        s.Arrive(Draw(seat, seat == Own ? ownDraw : 0));
}

} // namespace hand_frames
