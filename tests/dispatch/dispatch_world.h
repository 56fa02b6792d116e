/*
 * Test fixture that wires a real Dispatcher to the client state and main window from TableWorld,
 * with recording doubles for dialogs, the web panel, start-of-hand animations and tile displays.
 * Every recorder writes to one shared journal, so a test can read one ordered sequence of calls
 * across all of them. Receive feeds a frame through header decoding into the dispatcher.
 * ServerFrame and PutBytes build the frames that tests pass to it.
 */
#pragma once

#include "core/frame_transport.h"
#include "core/keep_alive.h"
#include "core/leave_dialogs.h"
#include "core/zhahu_notice.h"
#include "dispatch/dispatcher.h"
#include "doubles/table_world.h"
#include "doubles/tile_display_doubles.h"
#include "protocol/frame_codec.h"
#include "social/seams/web_panel_seam.h"
#include "results/board_seat_display.h"
#include "results/hand_history.h"
#include "results/hand_record_file.h"
#include "results/score_board.h"
#include "results/settlement.h"
#include "table/start_of_hand.h"
#include "table/table_hand_wins.h"
#include "table/tile_images.h"

#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <vector>

// Leave-dialog double that notes each call by name and keeps the last text it was asked to show.
class RecordingLeaveDialogs : public LeaveDialogs, public Recorder {
public:
    void ShowOtherExit(const QString& text) override
    {
        // Kept so a test can check the exact text the dispatcher produced, not only that the
        // dialog was shown.
        otherExitText = text;
        note(QStringLiteral("ShowOtherExit"));
    }
    void UnloadOtherExit() override { note(QStringLiteral("UnloadOtherExit")); }
    void ToggleExitDialog() override { note(QStringLiteral("ToggleExitDialog")); }
    // Always reports the exit dialog as hidden, so code that checks it follows the hidden branch.
    bool ExitDialogVisible() const override { return false; }
    QString otherExitText;
};

class RecordingWebPanel : public WebPanelSeam, public Recorder {
public:
    void ShowWebBrowser1(const QString& url) override
    {
        // The call is noted before the throw, so the journal shows the attempt even when fails
        // makes it throw.
        note(QStringLiteral("ShowWebBrowser1 ") + url);
        if (fails)
            throw std::runtime_error("no web engine");
    }
    // Set by a test to drive the dispatcher's handling of a browser that cannot be shown.
    bool fails = false;
};

// The start-of-hand presentations: noted in order; the dice roll makes a
// 0 a 1 as the animation does.
class RecordingStartOfHand : public StartOfHand, public Recorder {
public:
    void AnimateSeatWindDraw(int16_t wind) override { note(QStringLiteral("AnimateSeatWindDraw %1").arg(wind)); }
    void ShowSeatCompass() override { note(QStringLiteral("ShowSeatCompass")); }
    void AnimateWallBuild() override { note(QStringLiteral("AnimateWallBuild")); }
    void AnimateDiceRoll(int16_t who, std::array<int16_t, 4>& dice) override
    {
        // The dice are noted before any zero is replaced, so the journal shows the values as
        // received.
        note(QStringLiteral("AnimateDiceRoll %1 %2 %3 %4 %5").arg(who).arg(dice[0]).arg(dice[1]).arg(dice[2]).arg(dice[3]));
        // Writes through the reference into the caller's array, so {0, 3, 0, 5} comes back as {1,
        // 3, 1, 5}.
        for (int16_t& die : dice) {
            if (die == 0)
                die = 1;
        }
    }
    void SeatPlayers(const PlayerFrames& frames, uint8_t dealerSeat, const std::array<int16_t, 2>& dice) override
    {
        // Each seating is kept in order, so a test can inspect the frames of every hand.
        seated.push_back(frames);
        note(QStringLiteral("SeatPlayers %1 %2 %3").arg(dealerSeat).arg(dice[0]).arg(dice[1]));
        // An optional hook that lets a test act at the moment of seating; an empty function is
        // skipped.
        if (onSeat)
            onSeat();
    }
    std::vector<PlayerFrames> seated;
    std::function<void()> onSeat;
};

// The dispatcher with the client's state, the main window and a recorder for
// everything it calls beyond them; a real transport for what it queues.
struct DispatchWorld : TableWorld {
    explicit DispatchWorld(float scale = 1.0f)
        : TableWorld(scale)
    {
        // All four recorders and the lobby link share one journal, so calls across them stay in a
        // single order.
        for (Recorder* recorder :
             std::initializer_list<Recorder*>{&leaveDialogs, &web, &startOfHand, &tileDisplays})
            recorder->journal = &journal;
        // Gives the lobby a non-empty caption, so code that reads it has a value to use.
        lobby.LobbyCaption = QStringLiteral("翠宝山庄");
        lobbyLink.journal = &journal;
    }

    // The frame arrives as the main tick hands it over.
    void Receive(const Frame& frame)
    {
        // The raw frame is stored before dispatch because handlers may read link.Msg as well as
        // the decoded header.
        state.link.Msg = frame;
        state.link.info = DecodeHeader(frame);
        dispatcher.DispatchServerMessage(state.link.info);
    }

    // Members are built in declaration order, so the transport exists before keepAlive takes it.
    // TableWorld::dispatcher names the base member, because this struct's own dispatcher, declared
    // later, hides it.
    FrameTransport transport{state.link, state.session, socket,    timers.TimerKeepAlive, lobby,      exit,
                             TableWorld::dispatcher, chat, proxy, propPlugin,            tableSeam, leave};
    KeepAlive keepAlive{timers.TimerKeepAlive, transport, tableSeam};
    RecordingLeaveDialogs leaveDialogs;
    RecordingWebPanel web;
    RecordingStartOfHand startOfHand;
    RecordingTileDisplays tileDisplays;
    TileImages tiles{form.table, pictures, state.pictureIds};
    frmZhahu zhahu{state.session, fatal, &form};
    // Declared before records, which takes its file path during construction.
    QTemporaryDir programFolder;
    RecordingPropScore propScore;
    TableHandWins handWins{state.table};
    Score scoreBoard{*form.table.Pic1, &fatal};
    // Each world writes info.cb in its own temporary folder, which QTemporaryDir removes when the
    // world is destroyed.
    HandRecordFile records{programFolder.filePath(QStringLiteral("info.cb")), scoreBoard, state.table.ScoreSeatInfo,
                           pictures, state.pictureIds};
    Hero history{*form.table.Pic1, scoreBoard, records, &fatal};
    BoardSeatDisplay boardDisplay{scoreBoard, history, pictures, state.pictureIds};
    // Built after the score board, history, records and hand wins, since it holds references to
    // each of them.
    Settlement settlement{SettlementParts{.results = state.results,
                                          .session = state.session,
                                          .countdown = state.countdown,
                                          .custom = state.table.custom,
                                          .Detail = state.table.Detail,
                                          .ScoreSeatInfo = state.table.ScoreSeatInfo,
                                          .wins = handWins,
                                          .spectatorMode = state.launch.SpectatorMode,
                                          .board = scoreBoard,
                                          .history = history,
                                          .records = records,
                                          .mainWindow = form,
                                          .seats = form.seats,
                                          .claims = form.claims,
                                          .toolbar = form.toolbar,
                                          .table = form.table,
                                          .pictures = pictures,
                                          .pictureIds = state.pictureIds,
                                          .propScore = propScore}};
    // Declared last so that every part it references is already built. The one tileDisplays
    // recorder fills five roles, so all of their calls land in the same journal.
    Dispatcher dispatcher{DispatcherParts{
        .link = state.link,
        .session = state.session,
        .countdown = state.countdown,
        .tick = state.tick,
        .table = state.table,
        .results = state.results,
        .social = state.social,
        .propHost = state.propHost,
        .video = state.video,
        .play = state.play,
        .sound = state.sound,
        .pictureIds = state.pictureIds,
        .launch = state.launch,
        .scale = state.scale,
        .clock = clock,
        .exit = exit,
        .notice = notice,
        .socket = socket,
        .pictures = pictures,
        .timers = timers,
        .form = form,
        .lobby = lobby,
        .transport = transport,
        .leave = leave,
        .leaveDialogs = leaveDialogs,
        .tableSeam = tableSeam,
        .props = propPlugin,
        .web = web,
        .seatVideo = seatVideo,
        .startOfHand = startOfHand,
        .extras = leaveExtras,
        .player = soundPlayer,
        .tiles = tiles,
        .zhahu = zhahu,
        .tileFlow = tileDisplays,
        .operations = tileDisplays,
        .spectator = tileDisplays,
        .tableVideo = tileDisplays,
        .propShow = tileDisplays,
        .scoreBoard = scoreBoard,
        .settlement = settlement,
        .boardSeats = boardDisplay,
        .shuffle = shuffle,
        .history = history,
    }};
};

// A frame from the server: command, then bytes by offset.
inline Frame ServerFrame(int command, std::initializer_list<std::pair<int, int>> bytes = {})
{
    // Zero-initialised, so any byte not given stays 0.
    Frame frame{};
    // Only the low command byte is set; the cast wraps larger values, so 300 becomes 44.
    frame[FrameCommandLow] = static_cast<uint8_t>(command);
    // Pairs are written in order, so a later pair for the same offset, including FrameCommandLow,
    // overwrites the earlier one.
    for (const auto& [offset, value] : bytes)
        frame.at(offset) = static_cast<uint8_t>(value);
    return frame;
}

// Copies the bytes to consecutive offsets, so three bytes at offset 10 fill 10, 11 and 12. An
// empty array writes nothing.
inline void PutBytes(Frame& frame, int offset, const QByteArray& bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        frame.at(offset + i) = static_cast<uint8_t>(bytes[i]);
}
