#pragma once

#include <array>

class PictureControl;
class QLabel;

// A seat's speech bubble in design pixels: the word picture of a claim is
// placed inside it by fractions of this size.
constexpr double SpeakBubbleWidth = 80;
constexpr double SpeakBubbleHeight = 64;

// What stands by each of the four seats: avatar, name, coins and level
// labels, ready marker and speech bubbles, and the table caption.
struct SeatPanels {
    std::array<PictureControl*, 4> Tou{};
    std::array<QLabel*, 4> Nid{};
    std::array<QLabel*, 4> Cash{};
    std::array<QLabel*, 4> Level{};
    std::array<PictureControl*, 4> OK{};     // ready markers
    std::array<PictureControl*, 3> Speak{};
    PictureControl* Words = nullptr;
    QLabel* Location = nullptr;              // the table caption
    PictureControl* imgLocation = nullptr;
};
