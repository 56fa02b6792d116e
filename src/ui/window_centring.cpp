/*
 * Centres one widget over another's frame rectangle by halving the spare width and height.
 */
#include "ui/window_centring.h"

#include <QRect>
#include <QWidget>

void CentreOverWindow(QWidget& form, const QWidget& window)
{
    const QRect area = window.frameGeometry();
    form.move(area.left() + (area.width() - form.width()) / 2, area.top() + (area.height() - form.height()) / 2);
}
