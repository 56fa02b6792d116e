#pragma once

#include "core/seams/server_message_sink.h"
#include "dispatch/dispatcher_parts.h"

#include <QByteArray>

// The one handler of every frame the game server sends: it keeps the session
// stamp and runs the command's branch. The frame is the link's Msg, its header
// info. A run-time error in a branch leaves through the caller's guard, which
// restores the lobby and ends the program.
class Dispatcher : public ServerMessageSink {
public:
    explicit Dispatcher(const DispatcherParts& parts);

    void DispatchServerMessage(CommandInfo& info) override;

private:
    // Session: login and reconnection results.
    void LoginResult();
    void LoginAccepted();
    [[noreturn]] void LoginRefused(const char* reason);
    void ReconnectResult();

    // The server ends the session; a player is ready.
    void SessionEnd();
    void PlayerReady(const CommandInfo& info);

    // Coins changed outside a hand's settlement.
    void CoinDelta();
    void CoinDeltaByName();
    double CoinAmount() const;
    void ShowCoins(int seat, double amount);

    // Frames for the props plug-in.
    void PropRelay();
    void PropResult();
    void PassToPropPlugin();

    DispatcherParts m_parts;
};
