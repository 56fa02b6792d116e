#pragma once

#include <QColor>
#include <QRect>

#include <cstdint>

class QLabel;
class QListWidget;
class QString;
class QWidget;
class PictureControl;

// The controls of the score board and the history, which keep the positions
// of their form design whatever the screen: twips, 15 to the pixel.
constexpr int TwipsPerPixel = 15;
constexpr QRect TwipRect(int left, int top, int width, int height)
{
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

// A Windows colour value 0x00BBGGRR.
QColor WindowsColour(int32_t bgr);

// Both forms' look: frameless, kept over the table's window.
void MakePopupForm(QWidget& form, const QString& caption, int width, int height);
// The form's top left, in screen coordinates, so that it is centred on picture.
void CentreOnPicture(QWidget& form, const QWidget& picture);
// The window follows the pointer as if its title bar were dragged.
void StartFormDrag(QWidget& form);

// A one-line plain-text label in the design's bold face.
QLabel* NewFormLabel(QWidget& parent, const QRect& geometry, double points, int32_t bgr, const QString& text = {});
// A list box with the design's background and bold face.
QListWidget* NewFormList(QWidget& parent, const QRect& geometry, double points, int32_t bgr);
void SetUpFormList(QListWidget& list, const QRect& geometry, double points, int32_t bgr);
void SetListTextColour(QListWidget& list, int32_t bgr);
// A stretched portrait.
PictureControl* NewPortrait(QWidget& parent, const QRect& geometry);
// A click area over the close mark of the background; its press is not a drag.
PictureControl* NewCloseMark(QWidget& parent, const QRect& geometry);
