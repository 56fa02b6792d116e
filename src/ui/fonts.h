#pragma once

class QFont;
class QWidget;

// Changes only the point size of a control's font, as the layout code does
// when it adapts a control to the small screen.
void SetPointSize(QWidget& control, int points);

// The song-style face of the design's labels. fonts-noto-cjk has no KaiTi,
// so the serif stands in for it too; always the SC face, so the locale never
// picks Japanese glyph forms.
QFont DesignFont(double pointSize, bool bold = false);
