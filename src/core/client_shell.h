#pragma once

#include <QString>

// What the link and the lobby's messages ask of the rest of the client when
// the player leaves the table or is sent back to the lobby.
class ClientShell {
public:
    virtual ~ClientShell() = default;
    // Tells the server the player leaves and tears down seat video.
    virtual void LeaveGame() = 0;
    // Clears the older system message line and puts text there.
    virtual void ShowStatusLine(const QString& text) = 0;
    virtual void MinimizeMainWindow() = 0;
    virtual void ResetTableAfterLeave() = 0;
    virtual void ResetHandState() = 0;
    virtual void ResetTableDisplay() = 0;
};
