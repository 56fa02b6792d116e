#pragma once

class QFont;
class QWidget;

// Changes only the point size of a control's font, as the layout code does
// when it adapts a control to the small screen.
void SetPointSize(QWidget& control, int points);

// The design's faces, by what stands in for them from fonts-noto-cjk. Always
// the SC faces, named outright: a face left to fontconfig follows the locale
// (and its first choice is the Japanese one), which draws many ideographs in
// their Japanese forms.
//
// SimSun, the face of the design's labels and of the window's own text.
QFont DesignFont(double pointSize, bool bold = false);
// KaiTi: fonts-noto-cjk has none, the serif stands in for it.
QFont KaiTiFont(double pointSize, bool bold = false);
// The window's own font, which every control without a face of its own shows.
QFont WindowFont();
