/*
 * Turns a sequence of full-screen pictures into GIF frames that carry only what changed, and draws
 * the shapes the animations are built from. EncodeStates first forces every state to fully opaque
 * or fully transparent pixels. It then walks the states in order against a canvas that copies what
 * a viewer shows after each frame, picks the changed rectangle and disposal method for each frame,
 * and updates the canvas as the viewer would. Twinkle, Star, FestiveText and Ribbon each save and
 * restore the painter, so the caller's pen, brush and clip survive, and Ribbon draws its words
 * through FestiveText.
 */
#include "animation_kit.h"

#include "drawing.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace animation {

namespace {

constexpr double Pi = 3.14159265358979323846;

// GIF pixels are either opaque or transparent.
QRgb Binary(QRgb pixel)
{
    // Alpha 127 becomes fully transparent, colour included. Alpha 128 becomes alpha 255 and keeps
    // its colour, which stays correct because Binarised works on non-premultiplied ARGB32.
    return qAlpha(pixel) < 128 ? 0u : (pixel | 0xFF000000u);
}

QImage Binarised(const QImage& source)
{
    // Converting to ARGB32 makes each scan line a plain QRgb array with colours that are not
    // premultiplied.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = Binary(line[x]);
    }
    return image;
}

void Include(QRect& box, int x, int y)
{
    // Grows box to cover the pixel; an empty box starts as that single pixel.
    box = box.isNull() ? QRect(x, y, 1, 1) : box.united(QRect(x, y, 1, 1));
}

} // namespace

GifPicture EncodeStates(const std::vector<QImage>& states, const std::vector<int>& delaysCs, int loopCount)
{
    // With no states the picture has no frames and no screen size, but it still keeps loopCount.
    GifPicture picture;
    picture.loopCount = loopCount;
    if (states.empty())
        return picture;
    // The first state sets the screen; later states must not be larger, because canvas rows are
    // indexed by each state's width.
    picture.screen = states.front().size();
    const QRect screen(QPoint(0, 0), picture.screen);

    std::vector<QImage> binary;
    for (const QImage& state : states)
        binary.push_back(Binarised(state));

    QImage canvas(picture.screen, QImage::Format_ARGB32);
    // Starts fully transparent, like the viewer's screen before the first frame.
    canvas.fill(0u);
    for (size_t k = 0; k < binary.size(); ++k) {
        const QImage& state = binary[k];
        // The last state has no next one, so nothing in it can vanish and its frame always keeps
        // disposal 1.
        const QImage* next = k + 1 < binary.size() ? &binary[k + 1] : nullptr;
        QRect changed, vanishing;
        for (int y = 0; y < state.height(); ++y) {
            const QRgb* now = reinterpret_cast<const QRgb*>(state.constScanLine(y));
            const QRgb* shown = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
            const QRgb* after = next ? reinterpret_cast<const QRgb*>(next->constScanLine(y)) : nullptr;
            for (int x = 0; x < state.width(); ++x) {
                if (now[x] != shown[x])
                    Include(changed, x, y);
                // A vanishing pixel is opaque now and transparent in the next state.
                if (after && now[x] != 0u && after[x] == 0u)
                    Include(vanishing, x, y);
            }
        }
        // A kept frame (1) cannot make a pixel transparent later, because transparent frame pixels
        // leave what lies below. So any frame whose pixels vanish next is cleared (2).
        const int disposal = vanishing.isNull() ? 1 : 2;
        // Vanishing pixels may be unchanged now, but they must lie inside this frame, because
        // clearing acts on the frame's rectangle.
        QRect area = changed.united(vanishing);
        if (area.isNull())
            area = QRect(0, 0, 1, 1);

        auto cut = [&](const QRect& rect, bool* anyClear) {
            QImage image(rect.size(), QImage::Format_ARGB32);
            *anyClear = false;
            for (int y = 0; y < rect.height(); ++y) {
                const QRgb* now = reinterpret_cast<const QRgb*>(state.constScanLine(rect.top() + y));
                const QRgb* shown = reinterpret_cast<const QRgb*>(canvas.constScanLine(rect.top() + y));
                QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < rect.width(); ++x) {
                    // Pixels already on screen stay see-through: fewer colours.
                    const QRgb pixel = now[rect.left() + x];
                    // After a cleared frame the canvas there is 0. So a pixel that becomes
                    // transparent is compared against 0 and comes out 0, which is correct.
                    out[x] = pixel == shown[rect.left() + x] ? 0u : pixel;
                    *anyClear = *anyClear || out[x] == 0u;
                }
            }
            return image;
        };
        bool anyClear = false;
        QImage image = cut(area, &anyClear);
        // Restoring the background needs a transparent colour in the frame.
        if (disposal == 2 && !anyClear) {
            area = screen;
            // The whole screen has more pixels that may match the canvas and turn transparent.
            image = cut(area, &anyClear);
        }

        GifFrame frame;
        frame.image = image;
        frame.offset = area.topLeft();
        // A shorter delaysCs repeats its last entry, so it must not be empty when states is not.
        frame.delayCs = k < delaysCs.size() ? delaysCs[k] : delaysCs.back();
        frame.disposal = disposal;
        picture.frames.push_back(frame);

        // Mirrors the viewer: a cleared frame leaves its area transparent for the next comparison,
        // and a kept one leaves the state's pixels.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QRgb* now = reinterpret_cast<const QRgb*>(state.constScanLine(y));
            QRgb* shown = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            for (int x = area.left(); x <= area.right(); ++x)
                shown[x] = disposal == 2 ? 0u : now[x];
        }
    }
    return picture;
}

// For a picture whose frames have disposals 1, 2 and 1, CountDisposal with 1 gives 2.
int CountDisposal(const GifPicture& picture, int disposal)
{
    return static_cast<int>(std::count_if(picture.frames.begin(), picture.frames.end(),
                                          [disposal](const GifFrame& f) { return f.disposal == disposal; }));
}

void Twinkle(QPainter& painter, const QPointF& centre, double radius, const QColor& fill, const QColor& outline)
{
    QPainterPath path;
    // The four tips lie on the axes at radius; each curve bends toward a point 0.14 times radius
    // out on the diagonal, so the sides curve inward. With radius 10 the controls are at (±1.4,
    // ±1.4) and the pen is max(1, 1.6) = 1.6.
    const double w = radius * 0.28;
    path.moveTo(centre + QPointF(0, -radius));
    path.quadTo(centre + QPointF(w * 0.5, -w * 0.5), centre + QPointF(radius, 0));
    path.quadTo(centre + QPointF(w * 0.5, w * 0.5), centre + QPointF(0, radius));
    path.quadTo(centre + QPointF(-w * 0.5, w * 0.5), centre + QPointF(-radius, 0));
    path.quadTo(centre + QPointF(-w * 0.5, -w * 0.5), centre + QPointF(0, -radius));
    path.closeSubpath();
    painter.save();
    painter.setPen(QPen(outline, std::max(1.0, radius * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}

void Star(QPainter& painter, const QPointF& centre, double outer, double inner, int points, double rotationDeg,
          const QColor& fill, const QColor& outline, double outlineWidth)
{
    QPolygonF polygon;
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate outer and inner, Pi/points apart, so 8 points give 22.5 degrees. The
        // -90 turns the first outer point straight up when rotationDeg is 0.
        const double a = (rotationDeg - 90) * Pi / 180 + i * Pi / points;
        const double r = i % 2 ? inner : outer;
        polygon << centre + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    painter.save();
    // An outlineWidth of 0 or less draws no outline at all.
    painter.setPen(outlineWidth > 0 ? QPen(outline, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                    : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawPolygon(polygon);
    painter.restore();
}

void FestiveText(QPainter& painter, const QRectF& box, const QString& text, const QColor& top, const QColor& bottom,
                 const QColor& outer, double outerWidth, const QColor& inner, double innerWidth, bool serif)
{
    QPainterPath path;
    path.addText(0, 0, serif ? drawing::SerifFont(100, true) : drawing::SansFont(100, true), text);
    // The box shrinks by outerWidth on each side, because the outline pen is twice that wide and
    // centred on the glyph edge.
    const QRectF room = box.adjusted(outerWidth, outerWidth, -outerWidth, -outerWidth);
    const QPainterPath glyphs = drawing::FitGlyphs(path, room, 0.82);

    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outer, outerWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The outlines go first and the fill last, so the inner half of each stroke is covered and
    // only outerWidth shows outside the glyphs.
    painter.drawPath(glyphs);
    if (innerWidth > 0) {
        painter.setPen(QPen(inner, innerWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(glyphs);
    }
    const QRectF glyphBox = glyphs.boundingRect();
    QLinearGradient fill(glyphBox.topLeft(), glyphBox.bottomLeft());
    fill.setColorAt(0, top);
    // The fill runs from top to bottom over the glyphs' own bounds, with a slightly darker top
    // colour at the middle.
    fill.setColorAt(0.5, top.darker(108));
    fill.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(glyphs);
    painter.restore();
}

void Ribbon(QPainter& painter, const QRectF& box, const QString& text, double shown)
{
    const double full = box.width();
    // The band is centred and at least 8 pixels wide; shown 0.5 on a box 76 wide gives a band 38
    // wide.
    const double width = std::max(8.0, full * std::clamp(shown, 0.0, 1.0));
    const QRectF body(box.center().x() - width / 2, box.top(), width, box.height());
    const QColor dark(110, 10, 12);
    const QColor gold(250, 206, 90);
    const double tail = box.height() * 0.45;
    painter.save();
    // Folded tails behind the band.
    for (double side : {-1.0, 1.0}) {
        // The fold starts 4 pixels inside the band, reaches tail beyond the edge, and is notched
        // at 0.55 of tail.
        const double edge = side < 0 ? body.left() : body.right();
        QPolygonF fold;
        fold << QPointF(edge - side * 4, body.top() + 5) << QPointF(edge + side * tail, body.top() + 5)
             << QPointF(edge + side * tail * 0.55, body.center().y() + 4)
             << QPointF(edge + side * tail, body.bottom() + 5) << QPointF(edge - side * 4, body.bottom() + 5);
        painter.setPen(QPen(dark, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(168, 24, 24));
        // The folds are drawn before the band, so the band covers their inner ends.
        painter.drawPolygon(fold);
    }
    QLinearGradient red(body.topLeft(), body.bottomLeft());
    red.setColorAt(0, QColor(238, 58, 44));
    red.setColorAt(0.55, QColor(204, 26, 24));
    red.setColorAt(1, QColor(150, 14, 14));
    painter.setPen(QPen(dark, 1.6));
    painter.setBrush(red);
    painter.drawRoundedRect(body, 3, 3);
    painter.setPen(QPen(gold, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(body.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
    if (shown > 0.3) {
        // While it unrolls only the middle of the text shows.
        painter.setClipRect(body.adjusted(3, 0, -3, 0));
        // The words are laid out for the full box, not the band, so they stay in place while the
        // clip widens.
        const QRectF textBox(box.left() + 5, box.top() + 3, box.width() - 10, box.height() - 6);
        FestiveText(painter, textBox, text, QColor(255, 246, 190), QColor(240, 170, 40), dark, 1.3, Qt::transparent,
                    0);
    }
    painter.restore();
}

} // namespace animation
