#pragma once

#include <array>

class PictureControl;
class QLabel;

// The claim buttons, the chow and kong choices, the "跑" buttons and the
// turn countdown.
struct ClaimControls {
    std::array<PictureControl*, 5> Operation{};  // chow, pung, kong, win, pass
    std::array<PictureControl*, 2> img_pao{};    // "跑" accept, decline
    std::array<PictureControl*, 6> Chi{};        // chow choices
    std::array<PictureControl*, 5> Gang{};       // kong choices
    PictureControl* Time_Img = nullptr;          // countdown clock
    QLabel* Number = nullptr;                    // seconds left, drawn on Time_Img
};
