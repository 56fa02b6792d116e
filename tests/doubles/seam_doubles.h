/*
 * Records calls for every seam the units call across folders, each double in its own small class
 * so a unit is built from only the ones it needs. Most methods only note a line naming the call
 * and its arguments. Some also keep the payload (commands, frames, dispatched records) or keep
 * state that later calls read back, such as the plug-in state, the turn state, video flags and
 * seat scores. Answers the code under test branches on come from public fields the test sets
 * beforehand. std::function hooks let a test act from inside a dispatch, a plug-in message or a
 * leave.
 */
#pragma once

#include "core/core_services.h"
#include "core/frame_sender.h"
#include "core/seams/leave_extras.h"
#include "core/seams/popup_windows.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/received_chat_sink.h"
#include "core/seams/seat_video_seam.h"
#include "core/seams/server_message_sink.h"
#include "core/seams/shuffle_display.h"
#include "core/seams/table_key_handler.h"
#include "core/seams/table_seam.h"
#include "core/seams/toolbar_actions.h"
#include "core/seams/turn_moves.h"
#include "core/sound_player.h"
#include "core/table_leave.h"
#include "doubles/recorder.h"
#include "results/seams/board_seats.h"
#include "results/seams/hand_results_reset.h"
#include "social/prop_item_targets.h"
#include "social/prop_result_screens.h"
#include "social/seams/chat_window_seam.h"
#include "social/seams/prop_host_seam.h"
#include "social/seams/prop_score_seam.h"
#include "video/seams/own_camera.h"

#include <QFileInfo>

#include <array>
#include <functional>
#include <vector>

// One recorder for every seam the units call across the folders, and for the
// parts of the core not built yet. Each notes its calls in the journal.

class RecordingDispatcher : public ServerMessageSink, public Recorder {
public:
    // Stores a copy, notes "dispatch N", then runs the hook. Anything the hook notes therefore
    // follows the dispatch line in the journal.
    void DispatchServerMessage(CommandInfo& info) override
    {
        dispatched.push_back(info);
        note(QStringLiteral("dispatch %1").arg(info.cmd));
        if (onDispatch)
            onDispatch(info);
    }
    std::vector<CommandInfo> dispatched;
    std::function<void(CommandInfo&)> onDispatch;
};

class RecordingChat : public ReceivedChatSink, public Recorder {
public:
    void ShowReceivedChat(CommandInfo& info) override
    {
        shown.push_back(info);
        note(QStringLiteral("chat"));
    }
    std::vector<CommandInfo> shown;
};

class RecordingPropPlugin : public PropPluginSeam, public Recorder {
public:
    // Does nothing and notes nothing, so sending plug-in frames leaves no trace here.
    void SendPluginFrame() override {}
    int16_t Prop_GameDllState() const override { return state; }
    bool HasPropPlugin() const override { return hasPlugin; }
    // Notes every argument except the unnamed third one. state always takes initState. hasPlugin
    // turns true the first time initState is positive and stays true after later failed inits.
    // With initState 0 the call returns false and leaves state at 0.
    bool InitPropPlugin(bool loggedIn, const QString& loginName, const QString&, int16_t screenMode,
                        int16_t option) override
    {
        note(QStringLiteral("InitPropPlugin %1 %2 %3 %4").arg(loggedIn).arg(loginName).arg(screenMode).arg(option));
        hasPlugin = hasPlugin || initState > 0;
        state = initState;
        return initState > 0;
    }
    // The state becomes -1, which Prop_GameDllState then reports.
    void RefusePropPlugin() override
    {
        state = -1;
        note(QStringLiteral("RefusePropPlugin"));
    }
    // The two-string arg fills %1 and %2, with accountName read as Latin-1. The integer args fill
    // %3 to %6 in order, and the last pair fills %7 and %8.
    bool SetUserinfo(const QString& userName, const QByteArray& accountName, uint8_t seatBit, int16_t seat,
                     bool hasCredit, uint8_t sex, const QString& showId, const QString& faceId) override
    {
        note(QStringLiteral("SetUserinfo %1 %2 %3 %4 %5 %6 %7 %8")
                 .arg(userName, QString::fromLatin1(accountName))
                 .arg(seatBit)
                 .arg(seat)
                 .arg(hasCredit)
                 .arg(sex)
                 .arg(showId, faceId));
        // The answer is set by the test, true by default, and does not depend on the arguments.
        return userAnswer;
    }
    void ClearUser(int16_t seat) override { note(QStringLiteral("ClearUser %1").arg(seat)); }
    // The frame is copied before the note, and the hook runs last, so it sees the frame already in
    // messages.
    void Rec_MSG(const Frame& msg) override
    {
        messages.push_back(msg);
        note(QStringLiteral("Rec_MSG"));
        if (onMessage)
            onMessage();
    }
    void ExitPropPlugin(int16_t flag) override { note(QStringLiteral("ExitPropPlugin %1").arg(flag)); }
    void rec_state(int16_t kind, bool flag, int16_t seat) override
    {
        note(QStringLiteral("rec_state %1 %2 %3").arg(kind).arg(flag).arg(seat));
    }
    void Ainit(const QString& file) override { note(QStringLiteral("Ainit %1").arg(file)); }
    void UpdataMyProp(bool flag) override { note(QStringLiteral("UpdataMyProp %1").arg(flag)); }
    void FixBuffPos() override { note(QStringLiteral("FixBuffPos")); }
    void SetKeyDown(int16_t keyCode) override { note(QStringLiteral("SetKeyDown %1").arg(keyCode)); }
    void setbankstate(int16_t state) override { note(QStringLiteral("setbankstate %1").arg(state)); }
    // Notes the call, then answers videoAnswer whatever the seat.
    bool ShowCbVideo(int16_t seat, bool show, int16_t option) override
    {
        note(QStringLiteral("ShowCbVideo %1 %2 %3").arg(seat).arg(show).arg(option));
        return videoAnswer;
    }
    void StartPropHandEnd(bool drawnHand) override { note(QStringLiteral("StartPropHandEnd %1").arg(drawnHand)); }
    // Notes every poll before answering, so the journal counts polls even when pollAnswer is
    // false.
    bool PollPropPlugin() override
    {
        note(QStringLiteral("PollPropPlugin"));
        return pollAnswer;
    }

    // Read by Prop_GameDllState. Only InitPropPlugin and RefusePropPlugin change it.
    int16_t state = 0;
    bool pollAnswer = true;   // what PollPropPlugin answers
    bool hasPlugin = false;
    // The plug-in state an init leaves. A value of 0 or below makes the init fail.
    int16_t initState = 1;    // what InitPropPlugin leaves
    bool userAnswer = true;   // what SetUserinfo answers
    bool videoAnswer = true;  // what ShowCbVideo answers
    std::vector<Frame> messages;
    std::function<void()> onMessage;
};

class RecordingTable : public TableSeam, public Recorder {
public:
    // Answers ownSeat, which SeatOwnPlayer resets to 0.
    uint8_t OwnSeatBit() const override { return ownSeat; }
    // Keeps the account name, and the watched id only for a spectator. A seated player leaves
    // watched at 0. The own seat always returns to 0.
    void SeatOwnPlayer(const QByteArray& accountName, bool spectator, double watchedUserId) override
    {
        ownName = accountName;
        watched = spectator ? watchedUserId : 0;
        ownSeat = 0;
        note(QStringLiteral("SeatOwnPlayer"));
    }
    void LayoutPlayerPanels() override { note(QStringLiteral("LayoutPlayerPanels")); }
    void LayoutPlayArea() override { note(QStringLiteral("LayoutPlayArea")); }
    void ForgetSeatName(int seat) override { note(QStringLiteral("ForgetSeatName %1").arg(seat)); }
    void ClearPlayers() override { note(QStringLiteral("ClearPlayers")); }
    // The opposite of mandarin. Since mandarin starts false, dialect voices are on until
    // SwitchVoiceLanguage(true).
    bool DialectVoices() const override { return !mandarin; }
    void SwitchVoiceLanguage(bool toMandarin) override
    {
        mandarin = toMandarin;
        note(toMandarin ? QStringLiteral("SwitchVoiceLanguage Mandarin") : QStringLiteral("SwitchVoiceLanguage dialect"));
    }
    bool mandarin = false;
    void ClearHandDisplay() override { note(QStringLiteral("ClearHandDisplay")); }
    void ResetHandState() override { note(QStringLiteral("ResetHandState")); }
    void ResetTableDisplay() override { note(QStringLiteral("ResetTableDisplay")); }

    uint8_t ownSeat = 0;
    QByteArray ownName;
    double watched = 0;
};

class RecordingSeatVideo : public SeatVideoSeam, public OwnCamera, public Recorder {
public:
    // Clears both video flags before noting, so later VideoEnabled and OwnCameraOn calls answer
    // false.
    void ResetVideo() override
    {
        enabled = false;
        cameraOn = false;
        note(QStringLiteral("ResetVideo"));
    }
    // Only stores the flag and notes nothing. Tests read it back through VideoEnabled.
    void SetVideoEnabled(bool on) override { enabled = on; }
    bool VideoEnabled() const override { return enabled; }
    bool OwnCameraOn() const override { return cameraOn; }
    void ShowOwnVideo(bool on, int16_t flag) override { note(QStringLiteral("ShowOwnVideo %1 %2").arg(on).arg(flag)); }
    void ForgetSeatVideos() override { note(QStringLiteral("ForgetSeatVideos")); }
    // Turns the camera flag off but leaves enabled as it was, unlike ResetVideo.
    void ForgetOwnVideo() override
    {
        cameraOn = false;
        note(QStringLiteral("ForgetOwnVideo"));
    }
    void StartOwnCamera() override { note(QStringLiteral("StartOwnCamera")); }
    void StartLocalVideo() override { note(QStringLiteral("StartLocalVideo")); }
    void LoginVideoServer(const QString& host) override { note(QStringLiteral("LoginVideoServer ") + host); }
    void ExitVideo() override { note(QStringLiteral("ExitVideo")); }
    void CloseSeatVideo(int seat) override { note(QStringLiteral("CloseSeatVideo %1").arg(seat)); }
    // The raw name is read as Latin-1 for the note.
    void DisconnectPeersNamed(const QByteArray& name) override
    {
        note(QStringLiteral("DisconnectPeersNamed ") + QString::fromLatin1(name));
    }

    bool enabled = false;
    bool cameraOn = false;
};

class RecordingPopups : public PopupWindows, public Recorder {
public:
    void HideForMinimize() override { note(QStringLiteral("HideForMinimize")); }
    void HideForWindowMove() override { note(QStringLiteral("HideForWindowMove")); }
    void ResetSpeakBoxes() override { note(QStringLiteral("ResetSpeakBoxes")); }
    void UnloadFloatingWindows() override { note(QStringLiteral("UnloadFloatingWindows")); }
    void UnloadDialogs() override { note(QStringLiteral("UnloadDialogs")); }
};

class RecordingLeaveExtras : public LeaveExtras, public Recorder {
public:
    void StopShuffleDisplay() override { note(QStringLiteral("StopShuffleDisplay")); }
    void HideSecondWebPanel() override { note(QStringLiteral("HideSecondWebPanel")); }
    void EmptyScoreBoards() override { note(QStringLiteral("EmptyScoreBoards")); }
    void ClearChatHistory() override { note(QStringLiteral("ClearChatHistory")); }
};

class RecordingShuffleDisplay : public ShuffleDisplay, public Recorder {
public:
    void StartShuffleDisplay() override { note(QStringLiteral("StartShuffleDisplay")); }
    void StartShuffleShow() override { note(QStringLiteral("StartShuffleShow")); }
};

class RecordingToolbar : public ToolbarActions, public Recorder {
public:
    void AnNiu_Click(int16_t index) override { note(QStringLiteral("AnNiu_Click %1").arg(index)); }
};

class RecordingChatWindow : public ChatWindowSeam, public Recorder {
public:
    void HideChatHistory() override { note(QStringLiteral("HideChatHistory")); }
};

class RecordingPropHost : public PropHostSeam, public Recorder {
public:
    void ResetPropScore() override { note(QStringLiteral("ResetPropScore")); }
    void ResetPropHandFlags() override { note(QStringLiteral("ResetPropHandFlags")); }
};

// The play moves; the turn state is kept here, as play keeps it.
class RecordingTurnMoves : public TurnMoves, public Recorder {
public:
    // The turn state is stored without notes, so tests check its value, not the journal.
    int16_t TurnState() const override { return turnState; }
    void SetTurnState(int16_t state) override { turnState = state; }
    void AutoPlay() override { note(QStringLiteral("AutoPlay")); }
    void TimeoutPlay() override { note(QStringLiteral("TimeoutPlay")); }
    void img_pao_Click(int16_t index) override { note(QStringLiteral("img_pao_Click %1").arg(index)); }
    // Notes the same text as RecordingTableKeys, so only the journal it writes to tells the two
    // apart.
    void Pic1_KeyDown(int16_t keyCode, int16_t shift) override
    {
        note(QStringLiteral("Pic1_KeyDown %1 %2").arg(keyCode).arg(shift));
    }
    int16_t turnState = 0;
};

class RecordingTableKeys : public TableKeyHandler, public Recorder {
public:
    void Pic1_KeyDown(int16_t keyCode, int16_t shift) override
    {
        note(QStringLiteral("Pic1_KeyDown %1 %2").arg(keyCode).arg(shift));
    }
};

class RecordingPropItems : public PropItemTargets, public Recorder {
public:
    void AddChatHistory(const QString& text) override { note(QStringLiteral("AddChatHistory ") + text); }
    // The note has the text, each geometry value, a lone "/", then each style value, all separated
    // by spaces.
    void ShowPropLabel(const QString& text, const PropPlugin::Geometry& geometry,
                       const PropPlugin::Style& style) override
    {
        QStringList values;
        for (int32_t value : geometry)
            values << QString::number(value);
        values << QStringLiteral("/");
        for (int32_t value : style)
            values << QString::number(value);
        note(QStringLiteral("ShowPropLabel %1 %2").arg(text, values.join(u' ')));
    }
    void Tou_Click(int16_t seat) override { note(QStringLiteral("Tou_Click %1").arg(seat)); }
    void Tou_MouseMove(int16_t seat) override { note(QStringLiteral("Tou_MouseMove %1").arg(seat)); }
};

class RecordingPropScreens : public PropResultScreens, public Recorder {
public:
    void ShowSettlement() override { note(QStringLiteral("ShowSettlement")); }
    void ShowFinalScoreWithProps() override { note(QStringLiteral("ShowFinalScoreWithProps")); }
    void PrepareTreasureChests() override { note(QStringLiteral("PrepareTreasureChests")); }
    void ShowTreasureChests() override { note(QStringLiteral("ShowTreasureChests")); }
    // Counts calls instead of noting them. Tests read countdownSteps and chestRemovals.
    void RunChestCountdown() override { ++countdownSteps; }
    void RemoveTreasureChests() override { ++chestRemovals; }
    int countdownSteps = 0;
    int chestRemovals = 0;
};

// The plug-in's hand results as the settlement takes them.
class RecordingPropScore : public PropScoreSeam, public Recorder {
public:
    // at() throws for a seat outside 0 to 3. A score with a name is handed out once and its slot
    // emptied, so a second take returns a default SeatScore. A score with an empty name stays in
    // place.
    SeatScore TakePropScore(int seat) override
    {
        SeatScore score = scores.at(seat);
        if (!score.name.isEmpty())
            scores.at(seat) = {};
        return score;
    }
    void EndPropScoreStep() override { note(QStringLiteral("EndPropScoreStep")); }
    // Filled by the test before the settlement takes the scores.
    std::array<SeatScore, 4> scores;
};

class RecordingBoardSeats : public BoardSeats, public Recorder {
public:
    void ShowHistorySeat(int seat, const QString& name, int portrait) override
    {
        note(QStringLiteral("ShowHistorySeat %1 %2 %3").arg(seat).arg(name).arg(portrait));
    }
    void ShowScoreBoardSeat(int seat, const QString& name, int portrait) override
    {
        note(QStringLiteral("ShowScoreBoardSeat %1 %2 %3").arg(seat).arg(name).arg(portrait));
    }
};

class RecordingHandResults : public HandResultsReset, public Recorder {
public:
    void ResetHandResults() override { note(QStringLiteral("ResetHandResults")); }
};

class RecordingLeave : public TableLeave, public Recorder {
public:
    // Notes before running the hook, so what the hook notes follows "LeaveGame".
    void LeaveGame() override
    {
        note(QStringLiteral("LeaveGame"));
        if (onLeave)
            onLeave();
    }
    void ResetTableAfterLeave() override { note(QStringLiteral("ResetTableAfterLeave")); }
    void ReturnAfterSilence() override { note(QStringLiteral("ReturnAfterSilence")); }
    std::function<void()> onLeave;
};

class RecordingSender : public FrameSender, public Recorder {
public:
    // Keeps a copy of each command and always reports success, so the code under test never sees a
    // send fail.
    bool SendCommand(const CommandInfo& record) override
    {
        commands.push_back(record);
        note(QStringLiteral("SendCommand %1").arg(record.cmd));
        return true;
    }
    // Copies the frame, notes it and always reports it queued.
    bool QueueRawFrame(Frame& frame) override
    {
        frames.push_back(frame);
        note(QStringLiteral("QueueRawFrame"));
        return true;
    }
    // Set by the test. Queuing frames here never changes it.
    int UnsentFrames() const override { return unsentFrames; }
    std::vector<CommandInfo> commands;
    std::vector<Frame> frames;
    int unsentFrames = 0;
};

// The core's parts not built yet.
class RecordingSound : public SoundControl, public Recorder {
public:
    void StartSound() override { note(QStringLiteral("StartSound")); }
    void StopSound() override { note(QStringLiteral("StopSound")); }
};

class RecordingSkin : public SkinPainter, public Recorder {
public:
    // Notes, then forwards to the real painter only when a test has set one. Otherwise drawing is
    // only recorded.
    void DrawSkin() override
    {
        note(QStringLiteral("DrawSkin"));
        if (painter)
            painter->DrawSkin();
    }
    // The real skin, for tests that look at the painted window.
    SkinPainter* painter = nullptr;
};

class RecordingProxy : public ProxyConnector, public Recorder {
public:
    void ConnectViaProxy() override { note(QStringLiteral("ConnectViaProxy")); }
    // The note reads "proxy connected", not the method name.
    void StartHandshake() override { note(QStringLiteral("proxy connected")); }
    void HandleProxyReply() override { note(QStringLiteral("proxy reply")); }
};

class RecordingReconnect : public ReconnectStarter, public Recorder {
public:
    void LoadReconnectDialog() override { note(QStringLiteral("LoadReconnectDialog")); }
};

class RecordingTickJobs : public TickJobs, public Recorder {
public:
    // Neither call notes anything. Polling goes on as long as endPollingEarly stays false.
    void RunCountdowns() override {}
    bool PollPropPlugin() override { return !endPollingEarly; }
    bool endPollingEarly = false;
};

// The table's sound: notes each file it is asked to play by its file name.
class RecordingSoundPlayer : public SoundPlayer, public Recorder {
public:
    // Only the file name is noted, without its folder. For example "/a/b/ding.wav" played looping
    // notes "play ding.wav looping".
    void PlaySoundFile(const QString& file, bool looping) override
    {
        note(QStringLiteral("play ") + QFileInfo(file).fileName() + (looping ? QStringLiteral(" looping") : QString()));
    }
    void StopSound() override { note(QStringLiteral("stop sound")); }
    void SetSoundVolume(int volume) override { note(QStringLiteral("sound volume %1").arg(volume)); }
    // Notes the effect's file name and channel, for example "effect ding.wav 2".
    void PlayEffectOnChannel(const QString& file, int channel) override
    {
        note(QStringLiteral("effect %1 %2").arg(QFileInfo(file).fileName()).arg(channel));
    }
};
