#include "spectator/spectator_hold.h"

#include "platform/waits.h"

#include <QWidget>

// Repaints the window of each visible widget in the list, then blocks on the clock for the whole
// hold.
void HoldShown(Clock& clock, float seconds, std::initializer_list<QWidget*> shown)
{
    for (QWidget* widget : shown) {
        if (widget && widget->isVisible())
            widget->window()->repaint();
    }
    SleepSeconds(clock, seconds);
}
