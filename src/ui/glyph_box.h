#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// Where a line of text goes so that its ink, not its font's line box, stands
// inside a box. The CJK faces have a line far taller than their glyphs (a
// 12-pixel font has an 18-pixel line), so aligning the line box would cut
// glyphs the design's boxes were made for. The glyph box is the text's ink
// together with that of a full ideograph (or, for text without Chinese, a
// capital and a digit); it is aligned in the box as the control aligns its
// text, one clear row from either edge, and the font shrinks only when even
// the glyph box is taller than that.
struct GlyphPlacement {
    QFont font;       // the font as given, or smaller when it could not fit
    QPointF baseline; // left end of the baseline
};

GlyphPlacement PlaceGlyphs(const QFont& font, const QString& text, const QRectF& box, Qt::Alignment alignment);

// Draws one line of text placed by its glyph box, in the painter's pen.
void DrawGlyphs(QPainter& painter, const QFont& font, const QString& text, const QRectF& box,
                Qt::Alignment alignment);
