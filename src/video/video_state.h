#pragma once

#include <array>

// Seat-video values that the rest of the client reads and resets.
struct VideoState {
    bool VideoFeature = true;
    bool VideoEnabled = false;     // the video switch of the settings file
    std::array<bool, 4> VideoOnceFlags{};
    bool OwnCameraOn = false;
    // Per other seat (1..3, 0 unused): its video panel is open; the user closed it.
    std::array<bool, 4> VideoShown{};
    std::array<bool, 4> VideoClosed{};
};
