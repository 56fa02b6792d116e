#pragma once

#include <functional>

class QWidget;

// Runs the work once, after the window's first frame: what the first frame
// does not need waits for it, so the player sees the table sooner. The work
// runs from the event loop behind everything the paint posted, and must not
// throw (an exception is logged and dropped there).
void AfterFirstPaint(QWidget& window, std::function<void()> work);
