#pragma once

#include <QLabel>

// A label of one line of plain text that shows its glyphs whole inside the
// label, placed by their ink rather than by the font's line box (see
// glyph_box.h). Everything else is a QLabel's.
class GlyphLabel : public QLabel {
    Q_OBJECT
public:
    explicit GlyphLabel(QWidget* parent = nullptr);

    // The font the text is drawn in: the label's, or smaller where even its
    // glyphs are taller than the label.
    QFont drawnFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
