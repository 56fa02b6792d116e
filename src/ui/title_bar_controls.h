#pragma once

#include <array>

class PictureControl;
class QLabel;

// The window has no system frame: its frame is painted from Skin, and these
// controls make the title bar. Element 0 of each button array is the visible
// button; elements 1, 2 and 3 hold its normal, hover and pressed pictures.
struct TitleBarControls {
    static constexpr int NormalPicture = 1;
    static constexpr int HoverPicture = 2;
    static constexpr int PressedPicture = 3;

    PictureControl* Skin = nullptr;             // the frame picture, never shown itself
    PictureControl* ImgIcon = nullptr;
    std::array<PictureControl*, 4> ImgClose{};
    std::array<PictureControl*, 4> ImgMin{};
    QLabel* lcaption = nullptr;
    QLabel* LbMove = nullptr;                   // the drag area over the title band
    bool TitleButtonsNormal = true;             // both buttons show their normal pictures
};
