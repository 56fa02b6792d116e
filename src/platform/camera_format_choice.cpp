/*
 * Picks the camera format offer to request: offers below the frame size or rate are skipped, and
 * the rest are compared by a lexicographic rank.
 */
#include "platform/camera_format_choice.h"

#include "platform/bmp_frame.h"
#include "platform/camera.h"

#include <tuple>

namespace {

// 1000 / 100 gives 10 frames a second.
constexpr float FramesPerSecond = 1000.0f / Camera::FrameIntervalMs;

bool Fits(const CameraFormatOffer& offer)
{
    return offer.resolution.width() >= BmpFrame::Width && offer.resolution.height() >= BmpFrame::Height
        && offer.maxFrameRate >= FramesPerSecond;
}

// Smaller is better.
auto Rank(const CameraFormatOffer& offer)
{
    const QSize size = offer.resolution;
    // Cross-multiplied to avoid division: 640x480 gives 640*120 == 480*160, the 4:3 shape.
    const bool frameShape = size.width() * BmpFrame::Height == size.height() * BmpFrame::Width;
    return std::make_tuple(static_cast<qint64>(size.width()) * size.height(), !frameShape, offer.compressed,
                           -offer.maxFrameRate);
}

} // namespace

int ChooseCameraFormat(const QList<CameraFormatOffer>& offers)
{
    int chosen = -1;
    for (int i = 0; i < offers.size(); ++i) {
        if (!Fits(offers[i]))
            continue;
        // Strict less-than keeps the earlier offer on a tie.
        if (chosen < 0 || Rank(offers[i]) < Rank(offers[chosen]))
            chosen = i;
    }
    return chosen;
}
