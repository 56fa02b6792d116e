#pragma once

#include "doubles/qt_printers.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QRegion>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

// Pictures of the program kept for a person to look at, in the build's
// screenshots folder (MJ_SCREENSHOT_DIR). Saving one checks that it shows
// something: a blank window passes no test. Each test also checks a few
// controls it set up, and that their pictures are drawn where they stand:
// the saved picture is never compared with one kept from before.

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

// Whether `other` is painted over `control`: a child over its parent, and
// of two siblings the one later in their parent's list (raised last).
inline bool PaintedOver(const QWidget& other, const QWidget& control)
{
    if (control.isAncestorOf(&other))
        return true;
    if (other.isAncestorOf(&control))
        return false;
    // Each one's branch below their nearest common ancestor.
    const QWidget* own = &control;
    while (own->parentWidget() && !own->parentWidget()->isAncestorOf(&other))
        own = own->parentWidget();
    const QWidget* theirs = &other;
    while (theirs->parentWidget() && theirs->parentWidget() != own->parentWidget())
        theirs = theirs->parentWidget();
    if (!own->parentWidget())
        return false;
    const QObjectList& siblings = own->parentWidget()->children();
    return siblings.indexOf(theirs) > siblings.indexOf(own);
}

// Where the control shows in the window (window coordinates): inside its
// parents, and not under any other control shown there.
inline QRegion UncoveredPart(const QWidget& window, const QWidget& control)
{
    auto placeOf = [&window](const QWidget& widget) {
        return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    };
    QRegion part(placeOf(control));
    for (const QWidget* parent = control.parentWidget(); parent && parent != &window; parent = parent->parentWidget())
        part &= placeOf(*parent);
    for (const QWidget* other : window.findChildren<QWidget*>()) {
        if (other != &control && !other->isWindow() && other->isVisibleTo(&window) && PaintedOver(*other, control))
            part -= placeOf(*other);
    }
    return part;
}

// Of a picture control's opaque picture pixels where it shows uncovered,
// how many the shot has and how many of them as the picture has them.
struct PixelsShown {
    qint64 compared = 0;
    qint64 same = 0;
};

inline PixelsShown ComparePicture(const QImage& shot, const QWidget& window, PictureControl& control)
{
    QImage picture = control.picture().toImage();
    if (picture.isNull())
        return {};
    // As the label draws a stretched picture: scaled in its own format.
    if (control.hasScaledContents())
        picture = picture.scaled(control.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.convertTo(QImage::Format_ARGB32);
    const QImage shown = shot.convertToFormat(QImage::Format_ARGB32);
    const QPoint origin = control.mapTo(&window, QPoint(0, 0));
    const QRect drawn = QRect(origin, picture.size().boundedTo(control.size())) & shown.rect();
    constexpr int Tolerance = 2;
    PixelsShown pixels;
    for (const QRect& part : UncoveredPart(window, control) & drawn) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                const QRgb want = picture.pixel(x - origin.x(), y - origin.y());
                if (qAlpha(want) != 255)
                    continue;
                const QRgb got = shown.pixel(x, y);
                ++pixels.compared;
                pixels.same += std::abs(qRed(want) - qRed(got)) <= Tolerance &&
                               std::abs(qGreen(want) - qGreen(got)) <= Tolerance &&
                               std::abs(qBlue(want) - qBlue(got)) <= Tolerance;
            }
        }
    }
    return pixels;
}

// The control's picture is drawn where it stands: wherever no other control
// covers it, at least `fewestPixels` of its opaque pixels, the shot shows
// them as the picture has them.
inline void ExpectPictureShown(const QImage& shot, const QWidget& window, PictureControl& control,
                               qint64 fewestPixels = 100)
{
    const PixelsShown pixels = ComparePicture(shot, window, control);
    const QPoint at = control.mapTo(&window, QPoint(0, 0));
    EXPECT_GE(pixels.compared, fewestPixels) << "picture " << control.resourceId() << " at " << at.x() << "," << at.y();
    EXPECT_GE(pixels.same * 100, pixels.compared * 99)
        << "picture " << control.resourceId() << " at " << at.x() << "," << at.y() << ": " << pixels.same << " of "
        << pixels.compared << " pixels shown";
}

// The table picture shows wherever no other control lies on it, and the
// first toolbar button shows its picture: a table that draws nothing fails.
inline void ExpectTableDrawn(const QImage& shot, const MainForm& form)
{
    constexpr qint64 FewestBarePixels = 10000;
    ExpectPictureShown(shot, form, *form.table.Pic1, FewestBarePixels);
    ExpectPictureShown(shot, form, *form.toolbar.AnNiu[0]);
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
