#include "ui/fonts.h"

#include <QFont>
#include <QWidget>

void SetPointSize(QWidget& control, int points)
{
    QFont font = control.font();
    font.setPointSize(points);
    control.setFont(font);
}

QFont DesignFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Noto Serif CJK SC"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
