#pragma once

#include "core/core_services.h"
#include "core/leave_dialogs.h"
#include "core/seams/popup_windows.h"
#include "core/seams/received_chat_sink.h"
#include "dispatch/later_commands.h"
#include "social/seams/web_panel_seam.h"

#include <QtGlobal>

// Parts of the client that are not built yet: they do nothing.
class StandInParts : public ReceivedChatSink,
                     public SoundControl,
                     public SkinPainter,
                     public ProxyConnector,
                     public ReconnectStarter,
                     public TickJobs,
                     public PopupWindows,
                     public LaterCommands,
                     public LeaveDialogs,
                     public WebPanelSeam {
public:
    void ShowReceivedChat(CommandInfo&) override {}
    void StartSound() override {}
    void StopSound() override {}
    void DrawSkin() override {}
    void ConnectViaProxy() override {}
    void HandleProxyReply() override {}
    void LoadReconnectDialog() override {}
    void RunCountdowns() override {}
    bool PollPropPlugin() override { return true; }
    void HideForMinimize() override {}
    void ResetSpeakBoxes() override {}
    void UnloadFloatingWindows() override {}
    void UnloadDialogs() override {}
    // A run shows which commands still wait for their branches.
    void HandleLater(const CommandInfo& info, const Frame&) override
    {
        qInfo("command %d from the server: not handled yet", info.cmd);
    }
    void ShowOtherExit(const QString&) override {}
    void UnloadOtherExit() override {}
    void ToggleExitDialog() override {}
    bool ExitDialogVisible() const override { return false; }
    void ShowWebBrowser1(const QString&) override {}
};
