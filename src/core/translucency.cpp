/*
 * Sets a window's opacity to DialogAlpha / 255, about 0.78.
 */
#include "core/translucency.h"

#include <QWidget>

void ApplyTranslucency(QWidget& window)
{
    window.setWindowOpacity(DialogAlpha / 255.0);
}
