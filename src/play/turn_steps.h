#pragma once

#include "protocol/tiles.h"

class FrameSender;
class OwnHand;
class PictureLoader;
class QWidget;
struct ClaimControls;
struct CountdownState;
struct PictureIdTables;
struct PlayState;
struct SessionState;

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
};

// The steps every answer to an offer shares: the turn countdown, the claim
// buttons, and the pass and discard messages.
class TurnSteps {
public:
    explicit TurnSteps(const TurnParts& parts);

    const TurnParts& parts() const { return m_parts; }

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
    void HideZhahu();

private:
    TurnParts m_parts;
};
