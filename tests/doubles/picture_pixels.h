#pragma once

#include "doubles/qt_printers.h"
#include "ui/picture_control.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>

// Whether a picture control draws its picture in the picture's own colours:
// every opaque pixel of the picture, stretched as the control shows it,
// comes out unchanged in what the control draws.
inline void ExpectDrawsItsPictureUnchanged(PictureControl& control)
{
    const QPixmap picture = control.picture();
    ASSERT_FALSE(picture.isNull());
    QImage expected = picture.toImage();
    if (control.hasScaledContents())
        expected = expected.scaled(control.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    expected = expected.convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = control.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < std::min(expected.height(), drawn.height()); ++y) {
        for (int x = 0; x < std::min(expected.width(), drawn.width()); ++x) {
            const QRgb want = expected.pixel(x, y);
            if (qAlpha(want) != 255)
                continue;
            ++compared;
            differing += (drawn.pixel(x, y) | 0xFF000000u) != want;
        }
    }
    EXPECT_GT(compared, 0) << "the picture has no opaque pixel";
    EXPECT_EQ(differing, 0) << "of " << compared << " opaque pixels";
}
