#pragma once

#include <QString>

// What the link asks of the rest of the client when it gives up on a silent
// server and sends the player back to the lobby.
class ClientShell {
public:
    virtual ~ClientShell() = default;
    // Clears the older system message line and puts text there.
    virtual void ShowStatusLine(const QString& text) = 0;
    virtual void MinimizeMainWindow() = 0;
    virtual void ResetTableAfterLeave() = 0;
    virtual void ResetHandState() = 0;
    virtual void ResetTableDisplay() = 0;
};
