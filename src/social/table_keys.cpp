/*
 * Routes key codes from the main window, the chat box, the two table pictures and the system
 * messages to the table's shortcuts. F1 to F6 (codes 112 to 117) go to the props plug-in while it
 * is loaded. F1 also sets BossKey, hides the table's windows and minimises the table and the
 * lobby. Esc and the Alt-and-C pair are handled only for the table pictures.
 */
#include "social/table_keys.h"

#include "core/leaving_dialogs.h"
#include "core/exit_dialog.h"
#include "core/lobby_contract.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/session_state.h"
#include "social/chat_history_window.h"
#include "social/phrase_window.h"
#include "social/social_state.h"
#include "ui/main_form.h"

#include <QLineEdit>

TableKeys::TableKeys(const TableKeyParts& parts)
    : m_parts(parts)
{
}

void TableKeys::Form_KeyDown(int16_t keyCode, int16_t /*shift*/)
{
    // F1 always reaches the plug-in; F2 to F6 reach it only while the chat box lacks the focus.
    const bool functionKey = keyCode >= F1Key && keyCode <= F6Key;
    // The chat box passes F2 to F6 on itself.
    if (functionKey && PluginLoaded() && (keyCode == F1Key || !m_parts.social.ChatHasFocus))
        m_parts.props.SetKeyDown(keyCode);
    if (keyCode != F1Key)
        return;
    m_parts.session.BossKey = true;
    m_parts.information.hide();
    m_parts.talk.HideChatHistory();
    if (m_parts.phrases.IsVisible())
        m_parts.phrases.Hide();
    MinimizeBoth();
}

void TableKeys::Chat_KeyDown(int16_t keyCode, int16_t /*shift*/)
{
    if (keyCode >= F1Key && keyCode <= F6Key && PluginLoaded())
        m_parts.props.SetKeyDown(keyCode);
    if (keyCode != F1Key)
        return;
    m_parts.session.BossKey = true;
    // Like StartControlBossKey, this zeroes CountdownStart, but F1 reaches the plug-in only once,
    // through the check above.
    m_parts.session.CountdownStart = 0;
    HideTableWindows();
    MinimizeBoth();
}

void TableKeys::Pic1_KeyDown(int16_t keyCode, int16_t /*shift*/)
{
    TableKeyDown(TableBackground::Pic1, keyCode);
}

void TableKeys::Pic2_KeyDown(int16_t keyCode, int16_t /*shift*/)
{
    TableKeyDown(TableBackground::Pic2, keyCode);
}

void TableKeys::Sysmsg_KeyDown(int /*index*/, int16_t keyCode, int16_t /*shift*/)
{
    if (keyCode != F1Key)
        return;
    StartControlBossKey();
    m_parts.information.hide();
    m_parts.talk.HideChatHistory();
    if (m_parts.phrases.IsVisible())
        m_parts.phrases.Hide();
    // Here the exit dialog is unloaded, where HideTableWindows only hides it.
    m_parts.soundSettings.hide();
    m_parts.leaveDialogs.UnloadExitDialog();
    m_parts.history.hide();
    m_parts.scoreBoard.hide();
    MinimizeBoth();
}

void TableKeys::Pic1_KeyPress(int keyAscii)
{
    if (keyAscii == KeyEscape)
        return;
    // Only a table window in its normal state gives the focus to the chat box.
    if (m_parts.form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    MoveFocusToChat();
}

void TableKeys::TableKeyDown(TableBackground picture, int16_t keyCode)
{
    if (keyCode == KeyEscape) {
        EscapeKey(picture);
        return;
    }
    if (keyCode == F1Key) {
        StartControlBossKey();
        HideTableWindows();
        MinimizeBoth();
    }
    // Every key other than Esc also passes through the Alt-and-C check, F1 included, which clears
    // its flags.
    AltAndC(keyCode);
    if (picture == TableBackground::Pic2)
        MoveFocusToChat();
}

void TableKeys::EscapeKey(TableBackground picture)
{
    if (picture == TableBackground::Pic1 && PluginLoaded())
        m_parts.props.setbankstate(BankOtherWindowOpened);
    const bool shown = m_parts.leaveDialogs.ToggleExitDialogByKey();
    if (shown && picture == TableBackground::Pic2)
        m_parts.leaveDialogs.exitDialog()->raise();
}

void TableKeys::AltAndC(int16_t keyCode)
{
    std::array<bool, 2>& flags = m_parts.social.AltCState;
    // Alt and C may come in either order, but any other key between them clears both. So Alt then
    // C opens the chat history, while Alt, X, C does not.
    if (keyCode == KeyAlt)
        flags[0] = true;
    else if (keyCode == KeyC)
        flags[1] = true;
    else
        flags = {};
    if (flags[0] && flags[1]) {
        flags = {};
        m_parts.talk.ShowOverTable();
    }
}

bool TableKeys::PluginLoaded() const
{
    return m_parts.props.Prop_GameDllState() > 0;
}

void TableKeys::MinimizeBoth()
{
    m_parts.form.showMinimized();
    m_parts.lobby.MinimizeLobbyWindow();
}

void TableKeys::StartControlBossKey()
{
    m_parts.session.BossKey = true;
    // Countdowns restarted while the table is hidden expire at once.
    m_parts.session.CountdownStart = 0;
    if (PluginLoaded())
        m_parts.props.SetKeyDown(F1Key);
}

void TableKeys::HideTableWindows()
{
    m_parts.information.hide();
    m_parts.talk.HideChatHistory();
    m_parts.soundSettings.hide();
    m_parts.leaveDialogs.HideExitDialog();
    m_parts.history.hide();
    m_parts.scoreBoard.hide();
}

void TableKeys::MoveFocusToChat()
{
    QLineEdit& chat = *m_parts.form.chat.Chat;
    chat.setCursorPosition(static_cast<int>(chat.text().size()));
    chat.setFocus(Qt::OtherFocusReason);
}
