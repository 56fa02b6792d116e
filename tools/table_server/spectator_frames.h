#pragma once

#include "protocol/frame.h"
#include "table_server/table_view.h"

#include <vector>

// What a spectator of the watched table is sent beside the hand's own frames.
namespace spectator_frames {

// The four players under their seat bits 1, 2, 4 and 8, each with the user
// id the spectator's launch line names the watched player by.
std::vector<Frame> Players();

// The dealer, the first two dice of the hand start and the wild and
// indicator tiles of the running hand: the spectator's seating works out the
// wall's ends from the dealer and those two dice.
Frame RoundSetup(const TableView& view);

// One frame per seat, seat bits 1, 2, 4 and 8: its laid-out tiles, then its
// concealed ones, the discards in its pool in the count byte and the wall's
// two counters.
std::vector<Frame> Snapshot(const TableView& view);

// A frame of the watched seat's stream as a spectator gets it: the next-dealer
// notice without the player's reconnect ticket.
Frame ForSpectator(const Frame& frame);

} // namespace spectator_frames
