#pragma once

#include "core/core_services.h"
#include "core/leave_dialogs.h"
#include "core/seams/leave_extras.h"
#include "core/seams/popup_windows.h"
#include "core/seams/received_chat_sink.h"
#include "core/seams/toolbar_actions.h"
#include "core/sound_settings_dialog.h"
#include "dispatch/later_commands.h"

#include <QWidget>
#include <QtGlobal>

// Parts of the client that are not built yet: they do nothing.
class StandInParts : public ReceivedChatSink,
                     public ProxyConnector,
                     public ReconnectStarter,
                     public TickJobs,
                     public LeaveExtras,
                     public LaterCommands {
public:
    void ShowReceivedChat(CommandInfo&) override {}
    void ConnectViaProxy() override {}
    void HandleProxyReply() override {}
    void LoadReconnectDialog() override {}
    void RunCountdowns() override {}
    bool PollPropPlugin() override { return true; }
    void StopShuffleDisplay() override {}
    void HideSecondWebPanel() override {}
    void EmptyScoreBoards() override {}
    void ClearChatHistory() override {}
    // A run shows which commands still wait for their branches.
    void HandleLater(const CommandInfo& info, const Frame&) override
    {
        qInfo("command %d from the server: not handled yet", info.cmd);
    }
};


// Of the pop-up windows only the sound settings are built: moving the
// window and closing the program take them away.
class StandInPopups : public PopupWindows {
public:
    explicit StandInPopups(VosSet& soundSettings)
        : m_soundSettings(soundSettings)
    {
    }
    void HideForMinimize() override {}
    void HideForWindowMove() override { m_soundSettings.hide(); }
    void ResetSpeakBoxes() override {}
    void UnloadFloatingWindows() override {}
    void UnloadDialogs() override { m_soundSettings.hide(); }

private:
    VosSet& m_soundSettings;
};

// The toolbar until it is built: its settings button shows or hides the
// sound settings, its minimise button minimises the window, its exit button
// shows or hides the exit dialog.
class StandInToolbar : public ToolbarActions {
public:
    StandInToolbar(QWidget& window, LeaveDialogs& dialogs, VosSet& soundSettings)
        : m_window(window)
        , m_dialogs(dialogs)
        , m_soundSettings(soundSettings)
    {
    }
    void AnNiu_Click(int16_t index) override
    {
        if (index == SettingsButton)
            m_soundSettings.Toggle(m_window);
        else if (index == MinimizeButton)
            Minimize();
        else if (index == ExitButton)
            m_dialogs.ToggleExitDialog();
    }

private:
    void Minimize()
    {
        m_soundSettings.hide();
        m_window.showMinimized();
    }

    QWidget& m_window;
    LeaveDialogs& m_dialogs;
    VosSet& m_soundSettings;
};
