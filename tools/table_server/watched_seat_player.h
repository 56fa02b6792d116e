#pragma once

#include "protocol/frame.h"

#include <optional>

class GameTable;

// The server's own player at seat bit 4 of a watched table: it answers what
// the game asks that seat as a player's client would, so that spectators
// see the seat's offers and the 跑 prompt and their answers.
namespace watched_seat_player {

Frame Login();

// The answer to the last frame the game sent: the 跑 stake taken, the ready
// reply after a hand, and on an offer a win, then a kong, then a pung, else
// a pass or the newest tile discarded. Nothing when that frame asks nothing.
std::optional<Frame> Answer(const GameTable& table, const Frame& last);

} // namespace watched_seat_player
