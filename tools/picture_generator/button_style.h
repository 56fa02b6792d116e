#pragma once

#include "picture_catalog.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

// The look shared by the buttons and control pictures: lacquered plates with
// a metal rim, a gloss over the upper half and outlined captions.
namespace buttons {

struct PlateColours {
    QColor rimTop;
    QColor rimBottom;
    QColor bodyTop;
    QColor bodyBottom;
};

struct CaptionColours {
    QColor fill;
    QColor outline;
};

// Deep red lacquer with a gold rim: the toolbar, bank and dialog OK.
PlateColours LacquerPlate(bool hover);
CaptionColours LacquerCaption(bool hover);

// A transparent canvas: everything outside a control's outline stays clear.
QImage Blank(int width, int height);

// A rounded plate: rim gradient, body gradient inset by the rim, and a gloss
// over the upper part of the body.
void Plate(QPainter& painter, const QRectF& box, double radius, double rim, const PlateColours& colours,
           double gloss = 1.0);

// Solid rings from the outer colour to the inner one: a halo that stays
// visible where the GIF keeps only opaque pixels.
void Halo(QPainter& painter, const QRectF& outer, double width, double radius, const QColor& outerColour,
          const QColor& innerColour);

// Bold sans caption centred in a box, outlined, with a soft drop shadow.
void Caption(QPainter& painter, const QRectF& box, const QString& text, double pixelSize, const CaptionColours& colours,
             double outlineWidth);

// As Caption, but the glyphs are filled with a vertical gradient.
void GradientCaption(QPainter& painter, const QRectF& box, const QString& text, double pixelSize, const QColor& top,
                     const QColor& bottom, const QColor& outline, double outlineWidth, bool shadow = true);

QColor Mix(const QColor& a, const QColor& b, double t);

// The groups drawn in button_icons.cpp.
void AddVideoButtonPictures(PictureCatalog& catalog);
void AddCompassPictures(PictureCatalog& catalog);
void AddDiceValuePictures(PictureCatalog& catalog);
void AddWindBadgePictures(PictureCatalog& catalog);
void AddFourWindsChoicePicture(PictureCatalog& catalog);

} // namespace buttons
