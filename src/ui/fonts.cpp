#include "ui/fonts.h"

#include <QFont>
#include <QWidget>

void SetPointSize(QWidget& control, int points)
{
    QFont font = control.font();
    font.setPointSize(points);
    control.setFont(font);
}
