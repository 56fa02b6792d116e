#pragma once

#include "core/table_leave.h"

#include <QString>

class Clock;
class GameSocket;
class LeaveExtras;
class LobbyContract;
class MainForm;
class PropPluginSeam;
class SeatVideoSeam;
class TableSeam;
class VideoComponent;
struct CoreTimers;
struct LinkState;
struct SessionState;
struct TickState;

// The two halves of leaving a table: telling the server, and returning to an
// empty, minimised table that the lobby can send to a table again.
class TableLeaving : public TableLeave {
public:
    TableLeaving(Clock& clock, LinkState& link, SessionState& session, TickState& tick, CoreTimers& timers,
                 GameSocket& socket, LobbyContract& lobby, MainForm& form, TableSeam& table, SeatVideoSeam& video,
                 VideoComponent& videoComponent, PropPluginSeam& props, LeaveExtras& extras, QString programFolder);

    // How long the close may take before the connection is dropped.
    static constexpr qint64 CloseWaitLimitMs = 2000;

    // Sends the leave frame when connected and tears down seat video; does
    // not close the socket.
    void LeaveGame() override;
    void ResetTableAfterLeave() override;
    void ReturnAfterSilence() override;

private:
    void ClearTickFlags();
    void WaitForClose();

    Clock& m_clock;
    LinkState& m_link;
    SessionState& m_session;
    TickState& m_tick;
    CoreTimers& m_timers;
    GameSocket& m_socket;
    LobbyContract& m_lobby;
    MainForm& m_form;
    TableSeam& m_table;
    SeatVideoSeam& m_video;
    VideoComponent& m_videoComponent;
    PropPluginSeam& m_props;
    LeaveExtras& m_extras;
    QString m_programFolder;
};
