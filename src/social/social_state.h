#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Chat and web panel values that the login resets.
struct SocialState {
    int16_t WhisperSeat = 0;   // seat bit of the whisper target, 0 everybody
    QString WhisperPrefix;     // "你对" + target + "说: " while a whisper is prepared
    QString WhisperText;       // the chat box's text while the prefix changes
    bool ChatHasFocus = false; // the chat box has the keyboard
    // Alt (element 0) and C (element 1) pressed one after the other in the
    // chat history list or on the table, with no other key between them.
    std::array<bool, 2> AltCState{};
    QString AdUrlBase;         // web panel 1's address from the login reply
    QString ShuffleUrl;        // web panel 2's page during a seat change
    // Once a page has failed, panel 1 stays hidden for the rest of the run.
    bool WebFailed = false;
    // The bank button shows its hover picture.
    bool BankHover = false;
    // An enlarged video was asked of the plug-in since the pointer last
    // crossed the table; the relative seat + 1 it shows enlarged, 0 none.
    bool VideoEnlargeAsked = false;
    int16_t EnlargedVideoSeat = 0;
};
