#pragma once

class QWidget;

// Moves form over the middle of window, the window's frame included.
void CentreOverWindow(QWidget& form, const QWidget& window);
