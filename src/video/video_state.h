#pragma once

#include <array>

// Seat-video values that the rest of the client reads and resets.
struct VideoState {
    bool VideoFeature = true;
    bool VideoEnabled = false;     // the video switch of the settings file
    std::array<bool, 4> VideoOnceFlags{};
    bool OwnCameraOn = false;
};
