/*
 * Stands in as the main window's key handler until the real keys exist, holding the session, the
 * plug-in, the pop-ups, the window and the lobby. Only F1 does anything: it sets the boss key,
 * hides the client's pop-up windows and minimises both the table window and the lobby.
 */
#pragma once

#include "core/information_popup.h"
#include "core/lobby_contract.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/session_state.h"
#include "social/chat_history_window.h"
#include "social/phrase_window.h"
#include "social/table_control_parts.h"

#include <QWidget>

// The main window's key handler until the keys are built: F1, the boss key,
// as the window's own handler runs it; other keys do nothing yet.
class StandInWindowKeys : public WindowKeys {
public:
    StandInWindowKeys(SessionState& session, PropPluginSeam& props, Information& information, ChatHistoryWindow& talk,
                      PhraseWindow& phrases, QWidget& window, LobbyContract& lobby)
        : m_session(session)
        , m_props(props)
        , m_information(information)
        , m_talk(talk)
        , m_phrases(phrases)
        , m_window(window)
        , m_lobby(lobby)
    {
    }
    void Form_KeyDown(int16_t keyCode, int16_t) override
    {
        // Any key but F1 returns at once and leaves every window as it was.
        if (keyCode != F1Key)
            return;
        // The plug-in is told of the key only when its state is above zero; the rest of the boss
        // key runs either way.
        if (m_props.Prop_GameDllState() > 0)
            m_props.SetKeyDown(keyCode);
        m_session.BossKey = true;
        m_information.hide();
        m_talk.Hide();
        m_phrases.Hide();
        m_window.showMinimized();
        m_lobby.MinimizeLobbyWindow();
    }

private:
    SessionState& m_session;
    PropPluginSeam& m_props;
    Information& m_information;
    ChatHistoryWindow& m_talk;
    PhraseWindow& m_phrases;
    QWidget& m_window;
    LobbyContract& m_lobby;
};
