#include "social/window_layers.h"

#include <QWidget>

namespace {

constexpr int OpaqueAlpha = 255;

} // namespace

bool SetWindowAlpha(QWidget& window, int alpha)
{
    if (alpha < 0 || alpha > OpaqueAlpha)
        return false;
    window.setWindowOpacity(static_cast<double>(alpha) / OpaqueAlpha);
    return true;
}

void SetTopMost(QWidget& window, bool onTop)
{
    const bool visible = window.isVisible();
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) {
        if (visible && onTop)
            window.raise();
        return;
    }
    // Changing a window's flags takes it off the screen; it comes back
    // where it was.
    const QPoint position = window.pos();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window.move(position);
    if (visible)
        window.show();
}
