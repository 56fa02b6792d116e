#pragma once

// Leaving the table, as the lobby's messages and the silence watchdog ask it.
class TableLeave {
public:
    virtual ~TableLeave() = default;
    // Tells the server the player leaves and tears down seat video.
    virtual void LeaveGame() = 0;
    // Closes the connection, clears the table and minimises the window.
    virtual void ResetTableAfterLeave() = 0;
    // The server fell silent during a game: back to the lobby with a notice.
    virtual void ReturnAfterSilence() = 0;
};
