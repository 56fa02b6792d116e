/*
 * Draws the lacquer look of the button pictures: normal and hover colour sets, a rounded plate
 * built from a rim gradient, an inset body and an optional gloss, stepped halo rings, and shadowed
 * captions. Plate, Halo and GradientCaption save and restore the painter themselves. Caption draws
 * through drawing::CentredText, which does the same. Callers can therefore chain them on one
 * painter back to front, with the plate or halo first and the caption last.
 */
#include "button_style.h"

#include "drawing.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace buttons {

// Colours come in PlateColours field order: rim top, rim bottom, body top, body bottom. Every
// channel of the hover set is brighter than in the normal set.
PlateColours LacquerPlate(bool hover)
{
    if (hover)
        return {QColor(255, 240, 160), QColor(196, 128, 24), QColor(236, 78, 44), QColor(138, 22, 14)};
    return {QColor(236, 200, 112), QColor(128, 82, 22), QColor(176, 34, 26), QColor(86, 10, 8)};
}

CaptionColours LacquerCaption(bool hover)
{
    if (hover)
        return {QColor(255, 252, 226), QColor(110, 20, 6)};
    return {QColor(255, 226, 150), QColor(58, 6, 2)};
}

QImage Blank(int width, int height)
{
    return drawing::Canvas(width, height);
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    // Each channel is blended linearly and rounded to the nearest integer: t 0 gives a, t 1 gives
    // b, and red 200 to 100 at t 0.25 gives 175.
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

void Plate(QPainter& painter, const QRectF& box, double radius, double rim, const PlateColours& colours, double gloss)
{
    painter.save();
    painter.setPen(Qt::NoPen);

    QLinearGradient rimGradient(box.topLeft(), box.bottomLeft());
    rimGradient.setColorAt(0, colours.rimTop);
    rimGradient.setColorAt(1, colours.rimBottom);
    painter.setBrush(rimGradient);
    painter.drawRoundedRect(box, radius, radius);

    const QRectF body = box.adjusted(rim, rim, -rim, -rim);
    // The body radius shrinks by the rim so both curves stay concentric, but never below 1: radius
    // 10 with rim 3 gives 7.
    const double bodyRadius = std::max(1.0, radius - rim);
    QLinearGradient bodyGradient(body.topLeft(), body.bottomLeft());
    bodyGradient.setColorAt(0, colours.bodyTop);
    bodyGradient.setColorAt(1, colours.bodyBottom);
    painter.setBrush(bodyGradient);
    painter.drawRoundedRect(body, bodyRadius, bodyRadius);

    if (gloss > 0) {
        // The gloss lies on an opaque body, so its translucency survives the GIF.
        QPainterPath bodyPath;
        bodyPath.addRoundedRect(body, bodyRadius, bodyRadius);
        QPainterPath upper;
        // The gloss is the body's top half pulled in half a pixel at the top and sides, and is
        // clipped below to the body outline.
        upper.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -body.height() * 0.5), bodyRadius, bodyRadius);
        QLinearGradient shine(body.topLeft(), QPointF(body.left(), body.center().y()));
        // gloss scales the alpha: at 1.0 the shine fades from 110 to 18, at 0.5 from 55 to 9.
        shine.setColorAt(0, QColor(255, 255, 255, static_cast<int>(110 * gloss)));
        shine.setColorAt(1, QColor(255, 255, 255, static_cast<int>(18 * gloss)));
        painter.setBrush(shine);
        painter.drawPath(upper.intersected(bodyPath));
    }
    painter.restore();
}

void Halo(QPainter& painter, const QRectF& outer, double width, double radius, const QColor& outerColour,
          const QColor& innerColour)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // There are about two rings per pixel of width, and at least two so the division below never
    // hits zero; width 3 gives 6 rings 0.5 px apart.
    const int steps = std::max(2, static_cast<int>(std::ceil(width * 2)));
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / (steps - 1);
        const double inset = width * i / steps;
        painter.setBrush(Mix(outerColour, innerColour, t));
        painter.drawRoundedRect(outer.adjusted(inset, inset, -inset, -inset), std::max(1.0, radius - inset),
                                std::max(1.0, radius - inset));
    }
    painter.restore();
}

void Caption(QPainter& painter, const QRectF& box, const QString& text, double pixelSize, const CaptionColours& colours,
             double outlineWidth)
{
    const QFont font = drawing::SansFont(pixelSize, true);
    QColor shadow = colours.outline;
    shadow.setAlpha(150);
    // The shadow is the outline colour at alpha 150, used for both fill and outline. It is drawn
    // first, 7 % of the pixel size lower but at least 0.8 px lower, and the caption then covers
    // all of it but that offset.
    drawing::CentredText(painter, box.translated(0, std::max(0.8, pixelSize * 0.07)), text, font, shadow, shadow,
                         outlineWidth);
    drawing::CentredText(painter, box, text, font, colours.fill, colours.outline, outlineWidth);
}

void GradientCaption(QPainter& painter, const QRectF& box, const QString& text, double pixelSize, const QColor& top,
                     const QColor& bottom, const QColor& outline, double outlineWidth, bool shadow)
{
    QPainterPath path;
    path.addText(0, 0, drawing::SansFont(pixelSize, true), text);
    // Centring uses the glyphs' ink bounds, and bounds is taken after the move so the gradient
    // spans the glyphs from top to bottom.
    path.translate(box.center() - path.boundingRect().center());
    const QRectF bounds = path.boundingRect();
    painter.save();
    if (shadow) {
        QColor dark = outline.darker(300);
        dark.setAlpha(110);
        painter.setPen(QPen(dark, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(dark);
        painter.drawPath(path.translated(0, std::max(0.8, pixelSize * 0.05)));
    }
    // The stroke is twice outlineWidth wide and the fill is drawn over it, so only its outer half
    // shows.
    if (outlineWidth > 0) {
        painter.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    QLinearGradient fill(bounds.topLeft(), bounds.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}

} // namespace buttons
