/*
 * Low-level helpers the picture groups build on: ARGB canvases, painter hints, CJK sans and serif
 * fonts at pixel sizes, text and panels. Text is drawn as painter paths, so it is centred by its
 * ink bounds rather than by font metrics, and FitGlyphs scales such paths into a box. CentredText
 * and Panel save and restore the painter around their pen and brush changes.
 */
#include "drawing.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

namespace drawing {

QImage Canvas(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}

void Prepare(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QFont SansFont(double pixelSize, bool bold)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // Sizes round to whole pixels, at least 1: 11.5 gives 12, and 0.3 gives 1.
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont SerifFont(double pixelSize, bool bold)
{
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void CentredText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, const QColor& colour,
                 const QColor& outline, double outlineWidth)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    path.translate(box.center() - bounds.center());
    painter.save();
    // The outline is a stroke twice outlineWidth wide, drawn under the fill, so outlineWidth shows
    // outside the glyphs. A transparent outline colour skips this pass.
    if (outlineWidth > 0 && outline.alpha() > 0) {
        painter.setPen(QPen(outline, outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
    painter.restore();
}

void Panel(QPainter& painter, const QRectF& box, double radius, const QColor& top, const QColor& bottom,
           const QColor& border, double borderWidth)
{
    QLinearGradient gradient(box.topLeft(), box.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.save();
    painter.setBrush(gradient);
    if (borderWidth > 0)
        painter.setPen(QPen(border, borderWidth));
    else
        painter.setPen(Qt::NoPen);
    // Insetting by half the border width keeps the stroke, which straddles the path, inside box.
    const double inset = borderWidth / 2;
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

QPainterPath FitGlyphs(const QPainterPath& path, const QRectF& room, double narrowest)
{
    const QRectF bounds = path.boundingRect();
    double scaleY = room.height() / bounds.height();
    double scaleX = scaleY;
    // Height fills the room first. If the width then overflows, it is narrowed to no less than
    // narrowest times the height scale, and only then are both shrunk. For example, a 100 x 50
    // path into a 30 x 20 room with narrowest 0.8 gives scaleY 0.4 and scaleX 0.32; 32 px is still
    // too wide, so both shrink by 30/32, to 0.3 and 0.375.
    if (bounds.width() * scaleX > room.width()) {
        scaleX = std::max(scaleY * narrowest, room.width() / bounds.width());
        if (bounds.width() * scaleX > room.width()) {
            const double shrink = room.width() / (bounds.width() * scaleX);
            scaleX *= shrink;
            scaleY *= shrink;
        }
    }
    QTransform fit;
    // The steps apply to points in reverse order: the bounds centre moves to the origin, is
    // scaled, then moves on to the room centre.
    fit.translate(room.center().x(), room.center().y());
    fit.scale(scaleX, scaleY);
    fit.translate(-bounds.center().x(), -bounds.center().y());
    return fit.map(path);
}


} // namespace drawing
