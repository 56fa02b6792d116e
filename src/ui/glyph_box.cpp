#include "ui/glyph_box.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The glyphs a line of its script is measured by besides its own, so that
// lines of one kind stand on the same baseline whatever their letters: a full
// ideograph reaches as high and as low as Chinese text does; Latin text and
// digits are measured by a capital and a digit, their descenders by their own.
const char16_t FullGlyph[] = u"国";
const char16_t LatinGlyphs[] = u"0A";
constexpr int SmallestPixelSize = 6;
// Clear rows kept above and below the ink, so no glyph touches the box's edge.
constexpr int InkMargin = 1;

// Rows of ink relative to the baseline, bottom row included.
struct InkSpan {
    int top = 0;
    int bottom = -1;
    int height() const { return bottom - top + 1; }
};

// The rows the text's glyphs really cover, found by drawing them as they
// will be drawn: the metrics' tight box is padded for hinting and leaves out
// the antialiased fringe.
InkSpan RowsOfInk(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    const int room = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * room, 3 * room, QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(room, 2 * room), text);
    painter.end();
    InkSpan span{image.height(), -1};
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        if (std::any_of(row, row + image.width(), [](uchar alpha) { return alpha != 0; })) {
            span.top = std::min(span.top, y - 2 * room);
            span.bottom = y - 2 * room;
        }
    }
    return span;
}

bool HasHan(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

InkSpan GlyphSpan(const QFont& font, const QString& text)
{
    const InkSpan full = RowsOfInk(font, QString::fromUtf16(HasHan(text) ? FullGlyph : LatinGlyphs));
    if (text.isEmpty())
        return full;
    const InkSpan own = RowsOfInk(font, text);
    if (own.height() <= 0)
        return full;
    return {std::min(full.top, own.top), std::max(full.bottom, own.bottom)};
}

} // namespace

GlyphPlacement PlaceGlyphs(const QFont& font, const QString& text, const QRectF& outer, Qt::Alignment alignment)
{
    const QRectF box = outer.adjusted(0, InkMargin, 0, -InkMargin);
    QFont fitted = font;
    // Hinting stretches the CJK glyphs by a row or two at these sizes.
    fitted.setHintingPreference(QFont::PreferNoHinting);
    InkSpan ink = GlyphSpan(fitted, text);
    for (int pixels = QFontInfo(fitted).pixelSize(); ink.height() > box.height() && pixels > SmallestPixelSize;) {
        fitted.setPixelSize(--pixels);
        ink = GlyphSpan(fitted, text);
    }

    const double slack = box.height() - ink.height();
    double inkTop = box.top() + std::floor(slack / 2);
    if (alignment & Qt::AlignTop)
        inkTop = box.top();
    else if (alignment & Qt::AlignBottom)
        inkTop = box.top() + slack;

    const double advance = QFontMetricsF(fitted).horizontalAdvance(text);
    double left = box.left();
    if (alignment & Qt::AlignHCenter)
        left += (box.width() - advance) / 2;
    else if (alignment & Qt::AlignRight)
        left += box.width() - advance;
    // Whole pixels: the ink was measured on a whole-pixel baseline.
    return {fitted, QPointF(std::round(left), std::round(inkTop) - ink.top)};
}

void DrawGlyphs(QPainter& painter, const QFont& font, const QString& text, const QRectF& box,
                Qt::Alignment alignment)
{
    const GlyphPlacement placed = PlaceGlyphs(font, text, box, alignment);
    painter.setFont(placed.font);
    painter.drawText(placed.baseline, text);
}
