#pragma once

#include "hand_frames.h"
#include "session_world.h"

#include <QString>

// The frames a spectator gets: it watches alice (server seat bit 4), whose
// user id came with its launch line.
namespace spectator_frames {

inline const QString WatcherLaunchLine = QStringLiteral("watcher$k3y$127.0.0.1$4000$一号桌$4242");
constexpr int WatchedUserId = 4242;
constexpr int UserIdOffset = 226;

// A player-information frame with the player's user id, by which the
// spectator finds the player it watches, and the voice the server gives
// the player (dialect 27, voice code 10).
inline Frame PlayerWithUserId(PlayerFrameFields fields, int userId)
{
    Frame frame = PlayerFrame(fields);
    for (const auto& [offset, text] : {std::pair{210, "27"}, std::pair{218, "10"}}) {
        frame[offset] = static_cast<uint8_t>(text[0]);
        frame[offset + 1] = static_cast<uint8_t>(text[1]);
    }
    frame[UserIdOffset] = static_cast<uint8_t>(userId & 0xFF);
    frame[UserIdOffset + 1] = static_cast<uint8_t>(userId >> 8);
    frame[260] = 0x12;
    frame[261] = 0x34;
    return frame;
}

} // namespace spectator_frames
