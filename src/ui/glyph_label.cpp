/*
 * Paints nonempty plain text by its glyph box, with the label's frame and foreground colour; every
 * other case is left to QLabel's own painting.
 */
#include "ui/glyph_label.h"

#include "ui/glyph_box.h"

#include <QPainter>

GlyphLabel::GlyphLabel(QWidget* parent)
    : QLabel(parent)
{
}

QFont GlyphLabel::drawnFont() const
{
    return PlaceGlyphs(font(), text(), contentsRect(), alignment()).font;
}

void GlyphLabel::paintEvent(QPaintEvent* event)
{
    if (text().isEmpty() || textFormat() != Qt::PlainText) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    // A disabled label takes the Disabled group's colour.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    DrawGlyphs(painter, font(), text(), contentsRect(), alignment());
}
