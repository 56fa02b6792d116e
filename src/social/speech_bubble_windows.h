#pragma once

#include "social/chat_parts.h"

#include <QRgb>

#include <memory>
#include <vector>

class Clock;
class QWidget;
class frmSpeakBox;
struct ScreenScale;

// The bubble windows of the four relative seats: each is made at the seat's
// first phrase and kept until the program ends, and is found by its tag.
class SpeechBubbleWindows : public SpeechBubbles {
public:
    static constexpr int PhraseAlpha = 210;
    static constexpr int PhraseFadeIn = 8;
    static constexpr int PhraseFadeOut = 4;
    static constexpr int PhraseShowTime = 2000;

    // The main window gives the bubbles their place on the screen.
    SpeechBubbleWindows(const QWidget& mainWindow, const ScreenScale& scale, Clock& clock);
    ~SpeechBubbleWindows() override;
    SpeechBubbleWindows(const SpeechBubbleWindows&) = delete;
    SpeechBubbleWindows& operator=(const SpeechBubbleWindows&) = delete;

    void ShowPhraseBubble(int seat, const QString& phrase) override;
    void HideBubbles() override;
    void ResetBubbles() override;

    // Makes, shapes and parks the seat's bubble unless it exists; shown off
    // the screen.
    void CreateSpeakBox(int seat);
    // Tags the new window for the seat, gives it the seat's picture and cuts
    // it to the picture's outline (transColor: see SpeakBoxRegion); false
    // when the seat has its bubble already.
    bool ShapeSpeakBox(frmSpeakBox& box, int seat, QRgb& transColor);

    // The bubble tagged for the seat; none before its first phrase.
    frmSpeakBox* SpeakBox(int seat) const;

private:
    const QWidget& m_mainWindow;
    const ScreenScale& m_scale;
    Clock& m_clock;
    std::vector<std::unique_ptr<frmSpeakBox>> m_boxes;
};
