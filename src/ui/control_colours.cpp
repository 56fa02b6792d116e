/*
 * Sets a widget's text or background colour through its palette.
 */
#include "ui/control_colours.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

void SetTextColour(QWidget& control, const QColor& text)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, text);
    control.setPalette(palette);
}

void SetFilledBackground(QWidget& control, const QColor& background)
{
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, background);
    control.setPalette(palette);
    // Without this, a child widget does not paint its Window colour.
    control.setAutoFillBackground(true);
}
