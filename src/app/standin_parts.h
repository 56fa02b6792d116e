#pragma once

#include "core/core_services.h"
#include "core/seams/popup_windows.h"
#include "core/seams/received_chat_sink.h"
#include "core/seams/toolbar_actions.h"

#include <QWidget>

// Parts of the client that are not built yet: they do nothing.
class StandInParts : public ReceivedChatSink,
                     public SoundControl,
                     public ProxyConnector,
                     public ReconnectStarter,
                     public TickJobs,
                     public PopupWindows {
public:
    void ShowReceivedChat(CommandInfo&) override {}
    void StartSound() override {}
    void StopSound() override {}
    void ConnectViaProxy() override {}
    void HandleProxyReply() override {}
    void LoadReconnectDialog() override {}
    void RunCountdowns() override {}
    bool PollPropPlugin() override { return true; }
    void HideForMinimize() override {}
    void HideForWindowMove() override {}
    void ResetSpeakBoxes() override {}
    void UnloadFloatingWindows() override {}
    void UnloadDialogs() override {}
};

// The toolbar until it is built: its minimise button minimises the window;
// the exit dialog is not there yet.
class StandInToolbar : public ToolbarActions {
public:
    explicit StandInToolbar(QWidget& window)
        : m_window(window)
    {
    }
    void AnNiu_Click(int16_t index) override
    {
        if (index == MinimizeButton)
            m_window.showMinimized();
    }

private:
    QWidget& m_window;
};
