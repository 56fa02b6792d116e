#pragma once

#include "core/leave_dialog_context.h"
#include "core/leave_dialogs.h"

#include <memory>

class ExitDialog;
class OtherExitNotice;

// Owns frmExit and frmOtherExit; each is built when it is first loaded.
class LeavingDialogs : public LeaveDialogs {
public:
    explicit LeavingDialogs(const LeaveDialogContext& context);
    ~LeavingDialogs() override;

    void ShowOtherExit(const QString& text) override;
    void UnloadOtherExit() override;
    void ToggleExitDialog() override;
    bool ExitDialogVisible() const override;
    // frmExit hidden, kept loaded; nothing when it was never loaded.
    void HideExitDialog();
    void UnloadExitDialog();
    // Esc on the table: hides frmExit when it is up; else shows it centred
    // on the main window, its penalty warning only while a seated player's
    // game runs. True when it was shown.
    bool ToggleExitDialogByKey();

    // Null until first loaded.
    ExitDialog* exitDialog() const { return m_exit.get(); }
    OtherExitNotice* otherExitNotice() const { return m_otherExit.get(); }

private:
    LeaveDialogContext m_context;
    std::unique_ptr<ExitDialog> m_exit;
    std::unique_ptr<OtherExitNotice> m_otherExit;
};
