#pragma once

#include <array>

class PictureControl;
class QLabel;
class ucAniGIF;

// The table picture and what lies on it for a hand: the 136 tile controls,
// the dealer and wind marks, the wild tile, the dice and the multipliers.
struct TableControls {
    static constexpr int TileCount = 136;

    PictureControl* Pic1 = nullptr;  // the table picture; every table control lies on it
    PictureControl* Pic2 = nullptr;  // the small-screen background's holder, never shown
    std::array<PictureControl*, TileCount> MJ_Image{};
    PictureControl* Host = nullptr;
    QLabel* Zhuang = nullptr;
    PictureControl* ZhiNan = nullptr;               // compass of the seat winds
    PictureControl* CuiBo = nullptr;                // wild-tile panel
    PictureControl* CB_Image = nullptr;             // the wild tile
    std::array<PictureControl*, 2> imgPiZi{};       // the two 皮子 tiles
    std::array<PictureControl*, 16> SZ_Image{};     // picture holders of the dice animation
    std::array<PictureControl*, 2> imgsezi{};
    std::array<PictureControl*, 2> Sai_Image{};     // the two dice rolling on the table
    PictureControl* imgBeishu = nullptr;            // dice multiplier
    QLabel* lblDifen = nullptr;
    PictureControl* Imgwealth = nullptr;            // wealth multiplier
    QLabel* lbwealth = nullptr;
    PictureControl* ImgShuffle = nullptr;           // the random seat change banner
    QLabel* LblShuffle = nullptr;                   // its caption
    std::array<QLabel*, 3> lbfont{};                // rule notices
    ucAniGIF* bombPlayer = nullptr;                 // the win animation
    PictureControl* Img_bg = nullptr;
};
