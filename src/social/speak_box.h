#pragma once

#include "platform/timer.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>

class Clock;
class PictureControl;
class QLabel;
struct ScreenScale;

// The speech bubble of one seat: a borderless window above the others, cut
// to the outline of its bubble picture, that fades in beside the seat,
// stays, fades out and is then parked off the screen. Positions are in
// twips on the screen, offsets from the main window's frame times the
// layout factors.
class frmSpeakBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int SeatCount = 4;
    // Asks for the granularity of the timer the fade was made on, so it
    // lasts as long as players know it.
    static constexpr int FadeIntervalMs = 16;
    static constexpr int TwipsPerPixel = 15;

    frmSpeakBox(const QWidget& mainWindow, const ScreenScale& scale, Clock& clock);

    // "speak" and the seat once shaped; how the bubble of a seat is found.
    QString Tag;
    // Sizes the window to the bubble picture; emptied after shaping.
    PictureControl* picSplash;
    QLabel* labPhrase;
    Timer tmrFadeIn;

    // The picture the window shows under its label.
    void setBackgroundPicture(const QPixmap& picture);

    // Off the screen beside the seat, the label placed for the seat.
    void ParkForSeat(int seat);
    // Places the window beside the seat, shows the phrase and starts the
    // fade: alpha rises by fadeIn per event below perc, holds until the
    // counter passes perc + showTime, then falls by fadeOut until the window
    // is parked.
    void showMe(int seat, const QString& phrase, int perc, int fadeIn, int fadeOut, int showTime);
    // One step of the fade.
    void tmrFadeIn_Timer();

    int16_t fadeCounter() const { return FadeCounter; }

    // The window's size in twips.
    int WidthInTwips() const { return width() * TwipsPerPixel; }
    int HeightInTwips() const { return height() * TwipsPerPixel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void MoveInTwips(double left, double top);
    double MainLeft() const;
    double MainTop() const;
    void PlaceLabel(int seat);
    void Park();

    const QWidget& m_mainWindow;
    const ScreenScale& m_scale;
    QPixmap m_background;
    // Ticks times fadeIn since the phrase was shown; 16 bits, as the callers'
    // values were chosen for.
    int16_t FadeCounter = 0;
    int m_perc = 0;
    int m_fadeIn = 0;
    int m_fadeOut = 0;
    int m_showTime = 0;
    int BubbleSeat = 0;
};
