#pragma once

// The windows that float over the table: speech bubbles and notices, the
// seats' video zoom windows, and the dialogs.
class PopupWindows {
public:
    virtual ~PopupWindows() = default;
    // The main window was minimised: speech bubbles and notices go with it.
    virtual void HideForMinimize() = 0;
    // The main window is being dragged: the chat, phrase, score, history and
    // sound windows would be left behind, so they go.
    virtual void HideForWindowMove() = 0;
    // The main window came back after a hand was played: bubbles reset.
    virtual void ResetSpeakBoxes() = 0;
    // Shutdown, before the plug-in goes: zoom windows and speech bubbles.
    virtual void UnloadFloatingWindows() = 0;
    // Shutdown, after it: the dialogs and the other forms.
    virtual void UnloadDialogs() = 0;
};
