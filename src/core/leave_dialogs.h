#pragma once

#include <QString>

// The two leaving dialogs, as the rest of the client opens and reads them:
// the exit confirmation (frmExit) and the game-over notice (frmOtherExit).
class LeaveDialogs {
public:
    virtual ~LeaveDialogs() = default;

    // frmOtherExit: shows text, topmost and centred on the main window, not
    // modal. Loading it arms TableClosed.
    virtual void ShowOtherExit(const QString& text) = 0;
    // Unloads frmOtherExit; nothing when it is not loaded.
    virtual void UnloadOtherExit() = 0;

    // frmExit: the toolbar's exit button and the title bar's close button
    // show it, or hide it when it is up.
    virtual void ToggleExitDialog() = 0;
    virtual bool ExitDialogVisible() const = 0;
};
