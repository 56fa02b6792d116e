#pragma once

#include <QString>

class Clock;
class GameSocket;
class MainForm;
class PropPluginSeam;
class Timer;
class VideoComponent;
struct LinkState;
struct SessionState;
struct TableState;
struct TickState;
struct VideoState;

// The two halves of leaving a table: telling the server, and returning to an
// empty, minimised table that the lobby can send to a table again.
class TableLeaving {
public:
    struct Parts {
        Clock& clock;
        LinkState& link;
        SessionState& session;
        TickState& tick;
        TableState& table;
        VideoState& video;
        GameSocket& socket;
        MainForm& form;
        PropPluginSeam& props;
        VideoComponent& videoComponent;
        Timer& TimerBong;
        Timer& TimerKeepAlive;
        QString programFolder;
    };

    explicit TableLeaving(Parts parts);

    // Sends the leave frame when connected and tears down seat video; does
    // not close the socket.
    void LeaveGame();
    // Closes the connection, clears the table and minimises the window.
    void ResetTableAfterLeave();

private:
    void ClearTickFlags();

    Parts m;
};
