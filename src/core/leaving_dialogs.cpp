/*
 * Creates each leaving dialog on first use and keeps it afterwards. Every show calls Load again
 * and centres the dialog over the main form before showing it. ToggleExitDialog unloads a visible
 * frmExit, while the Esc path only hides it and leaves it loaded, so that path sets the penalty
 * warning itself.
 */
#include "core/leaving_dialogs.h"

#include "core/exit_dialog.h"
#include "core/other_exit_notice.h"
#include "core/session_state.h"
#include "protocol/launch_line.h"
#include "ui/main_form.h"
#include "ui/window_centring.h"

#include <QLabel>

LeavingDialogs::LeavingDialogs(const LeaveDialogContext& context)
    : m_context(context)
{
}

LeavingDialogs::~LeavingDialogs() = default;

void LeavingDialogs::ShowOtherExit(const QString& text)
{
    if (!m_otherExit)
        m_otherExit = std::make_unique<OtherExitNotice>(m_context);
    m_otherExit->Load();
    m_otherExit->Label1->setText(text);
    CentreOverWindow(*m_otherExit, m_context.form);
    m_otherExit->show();
}

void LeavingDialogs::UnloadOtherExit()
{
    if (m_otherExit)
        m_otherExit->Unload();
}

void LeavingDialogs::ToggleExitDialog()
{
    // ExitDialogVisible is false while m_exit is null, so m_exit is only dereferenced here once it
    // exists.
    if (ExitDialogVisible()) {
        m_exit->Unload();
        return;
    }
    if (!m_exit)
        m_exit = std::make_unique<ExitDialog>(m_context);
    m_exit->Load();
    CentreOverWindow(*m_exit, m_context.form);
    m_exit->show();
}

void LeavingDialogs::HideExitDialog()
{
    if (m_exit)
        m_exit->hide();
}

void LeavingDialogs::UnloadExitDialog()
{
    if (m_exit)
        m_exit->Unload();
}

bool LeavingDialogs::ToggleExitDialogByKey()
{
    if (ExitDialogVisible()) {
        m_exit->hide();
        return false;
    }
    if (!m_exit)
        m_exit = std::make_unique<ExitDialog>(m_context);
    m_exit->Load();
    CentreOverWindow(*m_exit, m_context.form);
    // Loaded earlier and only hidden, it must not keep an old warning.
    m_exit->Label2->setVisible(m_context.session.InGame && !m_context.launch.SpectatorMode);
    m_exit->show();
    return true;
}

bool LeavingDialogs::ExitDialogVisible() const
{
    // A dialog that is hidden but still loaded counts as not visible, so the next toggle shows it
    // again.
    return m_exit && m_exit->isVisible();
}
