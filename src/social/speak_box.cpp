/*
 * Places a speech-bubble window beside a seat of the main window and fades it in and out. Design
 * offsets in twips are multiplied by the screen scale and added to the main window's frame
 * position, also in twips. The result is rounded to pixels at 15 twips per pixel. showMe moves the
 * window, stores the fade settings and enables tmrFadeIn. Each timer event runs tmrFadeIn_Timer,
 * which raises the alpha, holds it, lowers it and finally parks the window off the screen beside
 * its seat.
 */
#include "social/speak_box.h"

#include "social/window_layers.h"
#include "ui/fonts.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double PhrasePointSize = 10.5;

// Design offsets in twips, by relative seat (own, left, top, right).
struct SeatPlaces {
    double left;
    double top;
};
// Beside the seat, from the main window's frame.
constexpr std::array<SeatPlaces, frmSpeakBox::SeatCount> BubblePlaces = {
    {{1500, 8550}, {1050, 3000}, {6150, 1050}, {11400, 3000}}};
// Where the phrase starts inside the bubble.
constexpr std::array<SeatPlaces, frmSpeakBox::SeatCount> LabelPlaces = {
    {{260, 180}, {570, 350}, {450, 620}, {270, 470}}};
// Where the phrase must end, in pixels of the bubble picture: inside the
// bubble's body, clear of its rounded corners, so a phrase of two lines
// stays inside the outline.
constexpr std::array<QPoint, frmSpeakBox::SeatCount> TextAreaEnds = {
    {{160, 64}, {184, 82}, {192, 95}, {192, 95}}};

bool KnownSeat(int seat)
{
    return seat >= 0 && seat < frmSpeakBox::SeatCount;
}

int NearestPixel(double twips)
{
    // Rounds half away from zero. For example, 1500 twips give 100 pixels, 1507 give 100.47 and so
    // 100, and 1508 give 101.
    return static_cast<int>(std::lround(twips / frmSpeakBox::TwipsPerPixel));
}

} // namespace

frmSpeakBox::frmSpeakBox(const QWidget& mainWindow, const ScreenScale& scale, Clock& clock)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus)
    , picSplash(new PictureControl(this))
    , labPhrase(new QLabel(this))
    , tmrFadeIn(clock, FadeIntervalMs, [this] { tmrFadeIn_Timer(); })
    , m_mainWindow(mainWindow)
    , m_scale(scale)
{
    setWindowTitle(QStringLiteral("speakbox"));
    // Together with the focus flags above, showing a bubble does not take activation or keyboard
    // focus from the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    picSplash->hide();
    labPhrase->setTextFormat(Qt::PlainText);
    labPhrase->setFont(DesignFont(PhrasePointSize));
    labPhrase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labPhrase->setWordWrap(true);
    labPhrase->setStyleSheet(QStringLiteral("QLabel { color: black; background: transparent; }"));
}

void frmSpeakBox::setBackgroundPicture(const QPixmap& picture)
{
    m_background = picture;
    update();
}

void frmSpeakBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

double frmSpeakBox::MainLeft() const
{
    return m_mainWindow.frameGeometry().left() * TwipsPerPixel;
}

double frmSpeakBox::MainTop() const
{
    return m_mainWindow.frameGeometry().top() * TwipsPerPixel;
}

void frmSpeakBox::MoveInTwips(double left, double top)
{
    move(NearestPixel(left), NearestPixel(top));
}

void frmSpeakBox::PlaceLabel(int seat)
{
    const SeatPlaces& place = LabelPlaces[static_cast<std::size_t>(seat)];
    // The start is a scaled twip offset, but the end is a fixed pixel corner, and QRect counts
    // that corner inside. For seat 0 at scale 1, the label starts at (17, 12) from 260/15 and
    // 180/15 and ends at (160, 64), making it 144 by 53 pixels.
    const QPoint topLeft(NearestPixel(place.left * m_scale.ScaleX), NearestPixel(place.top * m_scale.ScaleY));
    labPhrase->setGeometry(QRect(topLeft, TextAreaEnds[static_cast<std::size_t>(seat)]));
}

void frmSpeakBox::ParkForSeat(int seat)
{
    if (!KnownSeat(seat))
        return;
    const SeatPlaces& place = BubblePlaces[static_cast<std::size_t>(seat)];
    // Seats 0 and 1 sit at their bubble's height, one window width left of x 0. Seats 2 and 3 sit
    // at their bubble's left, one window height above y 0. Both cases read the window's current
    // size, so it must already be sized.
    if (seat < 2)
        MoveInTwips(-WidthInTwips(), MainTop() + place.top * m_scale.ScaleY);
    else
        MoveInTwips(MainLeft() + place.left * m_scale.ScaleX, -HeightInTwips());
    PlaceLabel(seat);
}

void frmSpeakBox::showMe(int seat, const QString& phrase, int perc, int fadeIn, int fadeOut, int showTime)
{
    // An unknown seat keeps the window where it is, but the phrase is still set and the fade still
    // starts.
    if (KnownSeat(seat)) {
        const SeatPlaces& place = BubblePlaces[static_cast<std::size_t>(seat)];
        MoveInTwips(MainLeft() + place.left * m_scale.ScaleX, MainTop() + place.top * m_scale.ScaleY);
    }
    m_perc = perc;
    m_fadeIn = fadeIn;
    m_fadeOut = fadeOut;
    m_showTime = showTime;
    BubbleSeat = seat;
    labPhrase->setText(phrase);
    tmrFadeIn.setEnabled(true);
    FadeCounter = 0;
}

void frmSpeakBox::tmrFadeIn_Timer()
{
    // Held at the counter's limit rather than wrapping round.
    constexpr int CounterLimit = std::numeric_limits<int16_t>::max();
    // The sum is taken in int and clamped before narrowing, so the 16-bit counter stops at 32767
    // instead of turning negative.
    FadeCounter = static_cast<int16_t>(std::clamp(FadeCounter + m_fadeIn, -CounterLimit, CounterLimit));
    // Rising phase: with the callers' 8 per event and perc 210, alpha goes 8, 16 … 208 over 26
    // events. From 216 on, alpha is no longer set here.
    if (FadeCounter < m_perc)
        SetWindowAlpha(*this, FadeCounter);
    // The falling phase starts once the counter passes perc + showTime, first at event 277 (2216 >
    // 2210). Each event after that lowers perc itself by fadeOut. With fadeOut 4, 210 falls to 2
    // and then to -2 on the 53rd falling event, which ends the fade.
    if (FadeCounter > m_perc + m_showTime) {
        m_perc -= m_fadeOut;
        // A value below 0 is refused: the last alpha stays.
        SetWindowAlpha(*this, m_perc);
        if (m_perc <= 1) {
            tmrFadeIn.setEnabled(false);
            labPhrase->clear();
            Park();
        }
    }
}

// Moves the window two of its own widths left of x 0, or two heights above y 0, keeping the other
// coordinate. Any other BubbleSeat leaves it in place.
void frmSpeakBox::Park()
{
    // Not hidden: the next phrase only moves it back.
    if (BubbleSeat == 0 || BubbleSeat == 1)
        move(-2 * width(), pos().y());
    else if (BubbleSeat == 2 || BubbleSeat == 3)
        move(pos().x(), -2 * height());
}
