/*
 * Turns a bubble picture into a window mask. It scans each row left to right and adds each run of
 * pixels that differ from the key colour as a rectangle one pixel high.
 */
#include "social/speak_box_shape.h"

#include <QImage>

namespace {

QRgb ColourAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & RGB_MASK;
}

} // namespace

QRegion SpeakBoxRegion(const QImage& picture, QRgb& transColor)
{
    QRegion region;
    if (picture.isNull())
        return region;
    // One 32-bit format for every pixel read, with alpha masked off on each read and on the key.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int lastRow = image.height() - 1;
    const int lastColumn = image.width() - 1;
    if (transColor < 1)
        transColor = ColourAt(image, 0, 0);
    const QRgb key = transColor & RGB_MASK;
    for (int y = 0; y <= lastRow; ++y) {
        int start = -1;
        for (int x = 0; x <= lastColumn; ++x) {
            const bool keyed = ColourAt(image, x, y) == key;
            if (!keyed && start < 0)
                start = x;
            if (start >= 0 && (keyed || x >= lastColumn)) {
                region += QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    return region;
}
