/*
 * A single recording double for every subsystem interface the client core calls. Eleven interfaces
 * are implemented by one class, so one object fills every neighbour slot. Each call appends a
 * short text to the journal, which is the double's own list unless the test points it at a shared
 * one. Dispatched server messages are also kept whole and passed to an optional hook. The file
 * also defines a lighter instance guard, picture loader and video component.
 */
#pragma once

#include "core/client_seams.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "core/proxy_reply_sink.h"
#include "core/seams/received_chat_sink.h"
#include "core/seams/server_message_sink.h"
#include "platform/instance_lock.h"
#include "platform/video_component.h"
#include "core/seams/prop_plugin_seam.h"

#include <QPixmap>
#include <QStringList>

#include <functional>
#include <vector>

// Every subsystem the client core calls, logging each call into one journal
// so that tests can check the order of effects.
class RecordingNeighbours : public ServerMessageSink,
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
    // The copy is stored and journaled before onDispatch runs, so the hook sees its own call
    // already recorded.
    void DispatchServerMessage(CommandInfo& info) override
    {
        dispatched.push_back(info);
        note(QStringLiteral("dispatch %1").arg(info.cmd));
        if (onDispatch)
            onDispatch(info);
    }
    void ShowReceivedChat(CommandInfo&) override { note(QStringLiteral("chat")); }
    void HandleProxyReply() override { note(QStringLiteral("proxy reply")); }

    // Tests set propState to choose the state the client reads.
    int16_t Prop_GameDllState() const override { return propState; }
    void Rec_MSG(Frame&) override { note(QStringLiteral("Rec_MSG")); }
    void ExitPropPlugin(int16_t flag) override { note(QStringLiteral("ExitPropPlugin %1").arg(flag)); }
    void rec_state(int16_t kind, bool flag) override { note(QStringLiteral("rec_state %1 %2").arg(kind).arg(flag)); }
    void FixBuffPos() override { note(QStringLiteral("FixBuffPos")); }

    // Leaves no journal entry, so frequent ticks do not crowd out the other entries.
    void RunCountdowns() override {}
    // Returns true unless endPollingEarly is set.
    bool PollPropPlugin() override { return !endPollingEarly; }
    void LoadReconnectDialog() override { note(QStringLiteral("LoadReconnectDialog")); }
    void StartSound() override { note(QStringLiteral("StartSound")); }
    void StopSound() override { note(QStringLiteral("StopSound")); }
    void DrawSkin() override { note(QStringLiteral("DrawSkin")); }
    void ConnectViaProxy() override { note(QStringLiteral("ConnectViaProxy")); }
    void HideForMinimize() override { note(QStringLiteral("HideForMinimize")); }
    void ResetSpeakBoxes() override { note(QStringLiteral("ResetSpeakBoxes")); }
    void UnloadFloatingWindows() override { note(QStringLiteral("UnloadFloatingWindows")); }
    void UnloadDialogs() override { note(QStringLiteral("UnloadDialogs")); }
    void ShowOwnVideo(bool on, int16_t flag) override { note(QStringLiteral("ShowOwnVideo %1 %2").arg(on).arg(flag)); }

    // Writes wherever journal points: ownJournal by default, or a list shared with other doubles.
    void note(const QString& entry) { journal->append(entry); }

    QStringList ownJournal;
    QStringList* journal = &ownJournal;
    int16_t propState = 0;
    bool endPollingEarly = false;
    std::vector<CommandInfo> dispatched;
    // Called with the same CommandInfo the client passed in, after it has been copied into
    // dispatched.
    std::function<void(CommandInfo&)> onDispatch;
};

class FakeInstanceGuard : public InstanceGuard {
public:
    bool PreviousInstance() override { return previous; }
    // Decides whether the client sees another instance already running.
    bool previous = false;
};

// Loads every id as an empty picture and remembers the order of loads.
class RecordingPictureLoader : public PictureLoader {
public:
    using PictureLoader::LoadGifResource;
    // Never fails: target always gets an empty picture tagged with the requested id.
    bool LoadGifResource(int id, PictureControl& target) override
    {
        loads.push_back(id);
        target.setPicture(QPixmap(), id);
        return true;
    }
    std::vector<int> loads;
};

class RecordingVideo : public VideoComponent {
public:
    void InitCapture() override { note(QStringLiteral("InitCapture")); }
    void SetCaptureOptions(bool, bool, int16_t mode, bool) override { note(QStringLiteral("CaptureMode %1").arg(mode)); }
    int32_t StartCapture() override
    {
        note(QStringLiteral("StartCapture"));
        return captureResult;
    }
    void StopCapture() override { note(QStringLiteral("StopCapture")); }
    void CloseCapture() override { note(QStringLiteral("CloseCapture")); }
    // Host, port and user count are journaled together as one entry.
    void SetVideoServer(const QString& host, uint16_t port, int16_t users) override
    {
        note(QStringLiteral("SetVideoServer %1 %2 %3").arg(host).arg(port).arg(users));
    }
    void DisconnectPeer(int16_t slot) override { note(QStringLiteral("DisconnectPeer %1").arg(slot)); }
    void VideoLogout() override { note(QStringLiteral("VideoLogout")); }

    void note(const QString& entry) { journal->append(entry); }

    // StartCapture reports no device unless a test sets another result.
    int32_t captureResult = NoVideoComponent::NoDevice;
    QStringList ownJournal;
    // Points at ownJournal until a test redirects it.
    QStringList* journal = &ownJournal;
};
