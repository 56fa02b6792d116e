#pragma once

#include "social/chat_parts.h"

// The speech bubbles until they are built: nothing is shown.
class StandInSpeechBubbles : public SpeechBubbles {
public:
    void ShowPhraseBubble(int, const QString&) override {}
    void HideBubbles() override {}
    void ResetBubbles() override {}
};
