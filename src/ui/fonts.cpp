/*
 * Builds the program's fonts from two named faces, and changes only the point size of a control's
 * font.
 */
#include "ui/fonts.h"

#include <QFont>
#include <QWidget>

namespace {

const char* const SansFace = "Noto Sans CJK SC";
const char* const SerifFace = "Noto Serif CJK SC";
constexpr double WindowPointSize = 9;

QFont Face(const char* family, double pointSize, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

void SetPointSize(QWidget& control, int points)
{
    QFont font = control.font();
    // An integer point size; a font that was set by pixel size becomes point-sized here.
    font.setPointSize(points);
    control.setFont(font);
}

QFont DesignFont(double pointSize, bool bold)
{
    return Face(SansFace, pointSize, bold);
}

QFont KaiTiFont(double pointSize, bool bold)
{
    return Face(SerifFace, pointSize, bold);
}

QFont WindowFont()
{
    // Regular weight, since DesignFont's bold defaults to false.
    return DesignFont(WindowPointSize);
}
