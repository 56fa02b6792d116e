#pragma once

#include <QImage>
#include <QString>

namespace forms {

// Drawing functions of the form pictures, one per picture or per family of
// pictures; form_pictures.cpp registers them under their names.

// Window frame and title bar (form_windows.cpp).
enum class ButtonState { Normal, Hover, Pressed };
QImage DrawSkin();
QImage DrawTitleClose(ButtonState state);
QImage DrawTitleMinimise(ButtonState state);
QImage DrawIcon(int size);

// Pop-up windows (form_windows.cpp).
QImage DrawScoreBoard();
QImage DrawHistoryBoard();
QImage DrawSmallWindow(const QString& title);  // chat history and quick phrases, 320 x 180
QImage DrawDialog(int width, int height, const QString& title);
QImage DrawSoundDialog();
QImage DrawSoundLabel(int row);
QImage DrawDialogButton(const QString& text);  // 70 x 30
QImage DrawFanNotice();
enum class BubbleSeat { Own, Left, Top, Right };
QImage DrawPhraseBubble(BubbleSeat seat);

// Pictures of table controls (form_controls.cpp).
QImage DrawWordBubble(BubbleSeat seat);  // behind the operation words, 80 x 64
QImage DrawWinBackdrop();
QImage DrawWildPanel();
QImage DrawPiziTile();
QImage DrawCompassPlate();
QImage DrawClockPlate();
QImage DrawMultiplierPlate(const QString& word);
QImage DrawDealerPlate();
QImage DrawReadyMark();
QImage DrawWebFrame();
QImage DrawLocationStrip();
QImage DrawWordButton(const QString& text);
QImage DrawShuffleBanner();
QImage DrawEmptyAvatar();
QImage DrawVideoFrame();
QImage DrawNameBar(int width);
QImage DrawVideoShowButton();
enum class ZoomButton { Close, Enlarge, Shrink };
QImage DrawZoomButton(ZoomButton button);
QImage DrawHandCursor(bool withTile);

} // namespace forms
