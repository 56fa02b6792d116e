#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

// Seat-video values that the rest of the client reads and resets.
struct VideoState {
    bool VideoFeature = true;
    bool VideoEnabled = false;     // the video switch of the settings file
    std::array<bool, 4> VideoOnceFlags{};
    bool OwnCameraOn = false;
    // Per other seat (1..3, 0 unused): its video panel is open; the user closed it.
    std::array<bool, 4> VideoShown{};
    std::array<bool, 4> VideoClosed{};
    // The last frame of the own camera (0) and of each other seat (1..3).
    std::array<QByteArray, 4> VideoFrame;
    // Frames of the own camera counted per peer slot (1..3), for the send rate.
    std::array<int32_t, 4> VideoSendCount{};
};
