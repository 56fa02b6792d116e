/*
 * Keeps one bubble window per relative seat in m_boxes, each found again by its tag, "speak" plus
 * the seat number. ShowPhraseBubble creates the seat's window on first use. The new window is
 * shaped from the seat's picture, parked off the screen and shown there. After that, each phrase
 * only moves it into place and restarts its fade.
 */
#include "social/speech_bubble_windows.h"

#include "social/speak_box.h"
#include "social/speak_box_shape.h"
#include "social/window_layers.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <array>

namespace {

// imgSpeakBox, by relative seat.
constexpr std::array<const char*, frmSpeakBox::SeatCount> BubblePictures = {
    "phrase_bubble_own", "phrase_bubble_left", "phrase_bubble_top", "phrase_bubble_right"};

bool KnownSeat(int seat)
{
    return seat >= 0 && seat < frmSpeakBox::SeatCount;
}

QString SpeakTag(int seat)
{
    return QStringLiteral("speak") + QString::number(seat);
}

} // namespace

SpeechBubbleWindows::SpeechBubbleWindows(const QWidget& mainWindow, const ScreenScale& scale, Clock& clock)
    : m_mainWindow(mainWindow)
    , m_scale(scale)
    , m_clock(clock)
{
}

SpeechBubbleWindows::~SpeechBubbleWindows() = default;

// A linear search by tag, so the order of m_boxes does not matter.
frmSpeakBox* SpeechBubbleWindows::SpeakBox(int seat) const
{
    const QString tag = SpeakTag(seat);
    for (const auto& box : m_boxes) {
        if (box->Tag == tag)
            return box.get();
    }
    return nullptr;
}

bool SpeechBubbleWindows::ShapeSpeakBox(frmSpeakBox& box, int seat, QRgb& transColor)
{
    if (!KnownSeat(seat) || SpeakBox(seat))
        return false;
    box.Tag = SpeakTag(seat);
    MainForm::SetFormPicture(*box.picSplash, QString::fromLatin1(BubblePictures[static_cast<std::size_t>(seat)]));
    const QPixmap picture = box.picSplash->picture();
    box.setBackgroundPicture(picture);
    box.hide();
    // The size comes from the picture. It must be set before ParkForSeat, which reads the window's
    // width or height.
    box.resize(picture.size());
    box.setMask(SpeakBoxRegion(picture.toImage(), transColor));
    box.picSplash->clearPicture();
    return true;
}

void SpeechBubbleWindows::CreateSpeakBox(int seat)
{
    // The seat's bubble is kept from its first phrase on.
    if (!KnownSeat(seat) || SpeakBox(seat))
        return;
    auto box = std::make_unique<frmSpeakBox>(m_mainWindow, m_scale, m_clock);
    // 0 lets SpeakBoxRegion take the key from the top-left pixel.
    QRgb transColor = 0;
    // The box is not yet in m_boxes, so the duplicate check inside ShapeSpeakBox passes.
    if (!ShapeSpeakBox(*box, seat, transColor))
        return;
    box->labPhrase->setText(QStringLiteral("  "));
    box->ParkForSeat(seat);
    SetTopMost(*box, true);
    box->show();
    m_boxes.push_back(std::move(box));
}

void SpeechBubbleWindows::ShowPhraseBubble(int seat, const QString& phrase)
{
    if (!KnownSeat(seat))
        return;
    CreateSpeakBox(seat);
    frmSpeakBox* box = SpeakBox(seat);
    if (!box)
        return;
    box->showMe(seat, phrase, PhraseAlpha, PhraseFadeIn, PhraseFadeOut, PhraseShowTime);
    box->show();
}

void SpeechBubbleWindows::HideBubbles()
{
    // Hides only; fade timers keep running.
    for (const auto& box : m_boxes)
        box->hide();
}

void SpeechBubbleWindows::ResetBubbles()
{
    // Stops each fade, sets alpha to 0 and hides, so the next phrase starts from an invisible
    // window.
    for (const auto& box : m_boxes) {
        box->tmrFadeIn.setEnabled(false);
        SetWindowAlpha(*box, 0);
        box->hide();
        SetTopMost(*box, true);
    }
}
