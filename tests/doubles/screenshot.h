#pragma once

#include "doubles/qt_printers.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>

// Pictures of the program kept for a person to look at, in the build's
// screenshots folder (MJ_SCREENSHOT_DIR). Saving one checks that it shows
// something: a blank window passes no test. Each test also checks a few
// controls it set up, since a picture alone is never compared.

// The colours a picture uses, counted up to limit.
inline int ColourCount(const QImage& picture, int limit)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(row[x]);
            if (colours.size() >= limit)
                return limit;
        }
    }
    return static_cast<int>(colours.size());
}

// A rectangle of the 1024 x 768 design on a screen of the given scale, on
// the nearest pixels, as the layout places a control.
inline QRect AtScale(double left, double top, double width, double height, double scale)
{
    return QRect(static_cast<int>(std::lround(left * scale)), static_cast<int>(std::lround(top * scale)),
                 static_cast<int>(std::lround(width * scale)), static_cast<int>(std::lround(height * scale)));
}

// Saves the picture as fileName in the screenshots folder. A null picture
// or one of a few colours (a blank window) fails.
inline void KeepScreenshot(const QImage& shot, const QString& fileName)
{
    constexpr int FewestColours = 8;
    ASSERT_FALSE(shot.isNull()) << fileName.toStdString();
    EXPECT_EQ(ColourCount(shot, FewestColours), FewestColours) << fileName.toStdString() << " shows almost nothing";
    const QDir folder(QStringLiteral(MJ_SCREENSHOT_DIR));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    EXPECT_TRUE(shot.save(folder.filePath(fileName))) << fileName.toStdString();
}

// What every picture of the table shows, where the layout puts it on a
// screen of this scale: the own portrait, the first toolbar button, the
// chat line and the table caption.
inline void ExpectTableLaidOut(const MainForm& form, double scale)
{
    EXPECT_EQ(form.seats.Tou[0]->geometry(), AtScale(10, 668, 85, 90, scale));
    EXPECT_TRUE(form.seats.Tou[0]->isVisibleTo(form.table.Pic1));
    EXPECT_EQ(form.toolbar.AnNiu[0]->geometry(), AtScale(573, 730, 50, 30, scale));
    EXPECT_EQ(form.chat.Chat->geometry(), AtScale(312, 732, 250, 33, scale));
    EXPECT_TRUE(form.chat.Chat->isVisibleTo(form.table.Pic1));
    EXPECT_EQ(form.seats.Location->pos(), AtScale(760, 668, 0, 0, scale).topLeft());
}
