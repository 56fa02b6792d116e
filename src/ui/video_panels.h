#pragma once

#include "platform/video_frame_view.h"

#include <array>

class PictureControl;
class QLabel;

// Seat video: frames and panels of seats 1..3, the name bars with their video
// buttons, and the own camera picture.
struct VideoPanels {
    std::array<PictureControl*, 4> ImgKuang{};   // video frames of seats 1..3 (0 unused)
    std::array<VideoFrameView*, 4> vshow{};      // seat video panels of seats 1..3 (0 unused)
    std::array<PictureControl*, 4> ImgShow{};    // open a seat's video panel
    std::array<PictureControl*, 4> PicLocal{};   // name bars under the video, holding the video buttons
    std::array<PictureControl*, 16> ImCmd{};     // video buttons, four per name bar
    VideoFrameView* vcap1 = nullptr;             // the own camera picture
    QLabel* Proponeself = nullptr;               // hover area over the own camera
    QLabel* Tiplbl = nullptr;                    // tooltip box of the own video buttons
};
