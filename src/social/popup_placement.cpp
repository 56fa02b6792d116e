/*
 * Computes the popup's top-left in twips from the window and table geometry, then converts to
 * pixels.
 */
#include "social/popup_placement.h"

#include "ui/main_form.h"

#include <QWidget>

QPoint PopupPlace(const QWidget& mainWindow, const QWidget& Pic1, bool smallLayout)
{
    constexpr double Twips = MainForm::TwipsPerPixel;
    const QRect window = mainWindow.geometry();
    const QRect table = Pic1.geometry();
    // Full size with window at (100, 50) and table at (0, 20), 600 by 400: offsets 264 and 180, so
    // top is 334 and left 280 times TwipsPerPixel.
    const double topOffset = smallLayout ? 0.6 * window.height() : 0.66 * table.height();
    const double leftOffset = smallLayout ? 0.22 * window.width() : 0.3 * table.width();
    const double top = (window.top() + table.top()) * Twips + topOffset * Twips;
    const double left = (window.left() + table.left()) * Twips + leftOffset * Twips;
    // The window stands on whole twips, and on the pixel they fall in.
    return {MainForm::TwipsToPixels(static_cast<int>(left)), MainForm::TwipsToPixels(static_cast<int>(top))};
}

