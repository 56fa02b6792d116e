#pragma once

class QWidget;

// Makes a window translucent with one alpha for all of it, 0 (invisible) to
// 255 (opaque). An alpha outside that range changes nothing and gives false.
bool SetWindowAlpha(QWidget& window, int alpha);

// Puts a window into or out of the layer that stays above other windows,
// where it is and as large as it is.
void SetTopMost(QWidget& window, bool onTop);
