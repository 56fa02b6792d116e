#pragma once

#include "ui/chat_controls.h"
#include "ui/claim_controls.h"
#include "ui/seat_panels.h"
#include "ui/table_controls.h"
#include "ui/title_bar_controls.h"
#include "ui/toolbar_controls.h"
#include "ui/video_panels.h"

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class Clock;
class PictureControl;
class QPainter;

// The table window. Its controls keep the names the rest of the client knows
// them by, in groups that units are given one by one; control arrays are
// fixed-size arrays of widgets owned by the form. Positions of the window are
// kept in twips (15 to a pixel) where the layout works in them; the table
// picture Pic1 and everything on it work in pixels.
class MainForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int TwipsPerPixel = 15;

    // The clock drives the win animation's playback.
    explicit MainForm(Clock& clock);

    TitleBarControls titleBar;
    TableControls table;
    SeatPanels seats;
    ClaimControls claims;
    ToolbarControls toolbar;
    VideoPanels video;
    ChatControls chat;

    // The window's icon, in its two sizes. Not set with the form: a frameless
    // window never draws it, so it can wait until the first frame is shown.
    void SetFormIcon();
    // The design's hand pointer over every video button, the claim buttons
    // and the chat-history click area. It waits for the first frame as well: no
    // pointer is over the window before it is shown.
    void SetHandCursors();

    // A picture that comes with the form's design, by name.
    static void SetFormPicture(PictureControl& control, const QString& name);

    // Puts the table background of the screen's layout on Pic1; only that one
    // is ever decoded.
    void ShowTablePicture(bool smallScreen);
    // The compiled-in table picture of either screen size.
    static QString TablePictureSource(bool smallScreen);
    // The pictures the window shows from its first frame on: the table's and
    // those of the controls shown from the start. Start-up decodes them ahead.
    static QStringList FirstFramePictures(bool smallScreen);

    // Activates the window with its keys going to the control that last held
    // them, the table when none did: the window itself holding the focus
    // would leave every key without a handler.
    void TakeKeyboard();

    // The table picture to the back of the window's controls; the title bar
    // stays under it, as what lies on the window itself always does.
    void SendTableToBack();

    // The window in twips, as the start-up sizes it.
    void MoveInTwips(int left, int top, int width, int height);
    static int TwipsToPixels(int twips) { return twips / TwipsPerPixel; }

    // Draws part of a picture onto the window itself, under every control,
    // stretched to the target (pixels); what is drawn stays until drawn over.
    void PaintPicture(const QPixmap& picture, const QRect& target, const QRect& source);
    // One call of PaintPicture, kept to be drawn again with every paint.
    struct PaintedPiece {
        QPixmap picture;
        QRect target;
        QRect source;
    };
    // What the window draws on itself, oldest first: pieces of pictures it
    // was given, never a picture of the window's size.
    const std::vector<PaintedPiece>& paintedPieces() const { return m_painted; }
    // What has been drawn on the window so far, at the window's size.
    QImage drawnPicture() const;

    // The window's events; whoever sets them runs them through the program's
    // handler guard.
    std::function<void()> onStateChange;
    std::function<void()> onClose;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateTitleBar();
    void DrawPaintedPieces(QPainter& painter, const QRect& area) const;

    std::vector<PaintedPiece> m_painted;
};
