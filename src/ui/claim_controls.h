#pragma once

#include <array>

class PictureControl;
class QLabel;

// The claim buttons, the chow and kong choices, the "跑" buttons and the
// turn countdown.
struct ClaimControls {
    // The claim buttons, by index of Operation.
    static constexpr int ChowButton = 0;
    static constexpr int PungButton = 1;
    static constexpr int KongButton = 2;
    static constexpr int WinButton = 3;
    static constexpr int PassButton = 4;

    std::array<PictureControl*, 5> Operation{};  // chow, pung, kong, win, pass
    std::array<PictureControl*, 2> img_pao{};    // "跑" accept, decline
    std::array<PictureControl*, 6> Chi{};        // chow choices
    std::array<PictureControl*, 6> Gang{};       // kong choices
    PictureControl* Time_Img = nullptr;          // countdown clock
    QLabel* Number = nullptr;                    // seconds left, drawn on Time_Img
};
