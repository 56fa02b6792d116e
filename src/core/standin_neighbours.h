#pragma once

#include "core/client_seams.h"
#include "core/proxy_reply_sink.h"
#include "core/seams/received_chat_sink.h"
#include "core/seams/server_message_sink.h"
#include "core/seams/prop_plugin_seam.h"

// Stand-ins for the parts of the client that are not there yet: they do
// nothing, except that frames reaching the dispatcher are logged, so a run
// against a table server shows what arrived.
class StandInNeighbours : public ServerMessageSink,
                          public ReceivedChatSink,
                          public ProxyReplySink,
                          public PropPluginSeam,
                          public TickJobs,
                          public ReconnectStarter,
                          public SoundControl,
                          public TableLayout,
                          public ProxyConnector,
                          public PopupWindows,
                          public OwnVideoDisplay {
public:
    void DispatchServerMessage(CommandInfo& info) override;
    void ShowReceivedChat(CommandInfo&) override {}
    void HandleProxyReply() override {}

    int16_t Prop_GameDllState() const override { return 0; }
    void Rec_MSG(Frame&) override {}
    void ExitPropPlugin(int16_t) override {}
    void rec_state(int16_t, bool) override {}
    void FixBuffPos() override {}

    void RunCountdowns() override {}
    bool PollPropPlugin() override { return true; }
    void LoadReconnectDialog() override {}
    void StartSound() override {}
    void StopSound() override {}
    void DrawSkin() override {}
    void ConnectViaProxy() override {}
    void HideForMinimize() override {}
    void ResetSpeakBoxes() override {}
    void UnloadFloatingWindows() override {}
    void UnloadDialogs() override {}
    void ShowOwnVideo(bool, int16_t) override {}
};
