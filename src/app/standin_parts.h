#pragma once

#include "core/core_services.h"
#include "core/leave_dialogs.h"
#include "core/seams/leave_extras.h"
#include "core/seams/popup_windows.h"
#include "core/seams/received_chat_sink.h"
#include "core/seams/shuffle_display.h"
#include "core/seams/toolbar_actions.h"
#include "core/seams/turn_moves.h"
#include "core/sound_settings_dialog.h"
#include "dispatch/later_commands.h"
#include "play/play_state.h"
#include "social/prop_item_targets.h"
#include "social/prop_result_screens.h"

#include <QWidget>
#include <QtGlobal>

// Parts of the client that are not built yet: they do nothing.
class StandInParts : public ReceivedChatSink,
                     public ProxyConnector,
                     public ReconnectStarter,
                     public LeaveExtras,
                     public ShuffleDisplay,
                     public PropItemTargets,
                     public PropResultScreens,
                     public LaterCommands {
public:
    void ShowReceivedChat(CommandInfo&) override {}
    void ConnectViaProxy() override {}
    void HandleProxyReply() override {}
    void LoadReconnectDialog() override {}
    void StopShuffleDisplay() override {}
    void HideSecondWebPanel() override {}
    void EmptyScoreBoards() override {}
    void ClearChatHistory() override {}
    void StartShuffleDisplay() override {}
    // The plug-in's items and results that have nowhere to go yet are noted.
    void AddChatHistory(const QString&) override {}
    void ShowPropLabel(const QString&, const PropPlugin::Geometry&, const PropPlugin::Style&) override
    {
        qInfo("props plug-in label: not shown yet");
    }
    void Tou_Click(int16_t seat) override { qInfo("props plug-in whisper to seat %d: not built yet", seat); }
    void Tou_MouseMove(int16_t seat) override { qInfo("props plug-in popup of seat %d: not built yet", seat); }
    void ShowSettlement() override { qInfo("settlement screen: not built yet"); }
    void ShowFinalScoreWithProps() override { qInfo("drawn-hand score screen: not built yet"); }
    void ShowTreasureChests() override { qInfo("treasure chests: not built yet"); }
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
