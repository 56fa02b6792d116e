#pragma once

#include "protocol/tiles.h"

#include <array>
#include <cstdint>

class FrameSender;
class OwnHand;
class PictureLoader;
class QWidget;
struct ClaimControls;
struct CountdownState;
struct PictureIdTables;
struct PlayState;
struct SessionState;

// value(0) of command 7 as the own seat sends it; the server reports the
// operations with the same codes.
enum OperationCode : int16_t {
    OperationPass = 1,
    OperationChow = 4,
    OperationPung = 8,
    OperationExposedKong = 16,
    OperationConcealedKong = 32,
    OperationOneTileKong = 64,
    OperationWin = 128,
};

// The parts the play actions are built from.
struct TurnParts {
    PlayState& play;
    SessionState& session;
    CountdownState& countdown;
    ClaimControls& claims;
    PictureLoader& pictures;
    const PictureIdTables& pictureIds;
    FrameSender& sender;
    OwnHand& hand;
    QWidget& zhahu;  // the not-enough-fan notice
    const bool& spectatorMode;  // a spectator never plays for the watched seat
};

// The steps every answer to an offer shares: the turn countdown, the claim
// buttons, and the pass and discard messages.
class TurnSteps {
public:
    explicit TurnSteps(const TurnParts& parts);

    const TurnParts& parts() const { return m_parts; }

    // True in spectator mode: a spectator's game move never reaches the
    // server, and one asked for anyway is logged.
    bool DropsSpectatorMove() const;
    // True while the concealed hand holds 3n + 2 tiles, so a discard is due.
    bool DiscardDue() const;

    void StopTurnCountdown();
    // Operation(0..4) hidden, disabled, back to their idle pictures.
    void ResetClaimButtons();
    // The claim buttons and the chow and kong choices, as a time-out leaves them.
    void ResetClaimControls();
    // Only while the offer is unanswered; it is answered then.
    void SendPass();
    void SendDiscard(TileCode tile);
    // Command 7 of the own seat: the operation and its three value words.
    void SendOperation(OperationCode code, const std::array<int16_t, 3>& values);
    // A tile as a claim's value word carries it.
    static int16_t ClaimTile(TileCode tile);
    void HideZhahu();

private:
    TurnParts m_parts;
};
