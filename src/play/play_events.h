#pragma once

#include <QObject>

class ClaimButtons;
class HandlerGuard;
class KongChoices;
class OwnHandInput;
class PaoChoice;
struct ClaimControls;
struct TableControls;

// Hands the mouse on the tiles, the table, the claim buttons, the chow and
// kong choices and the "跑" buttons to the play actions, each run through
// the guard. The connections end with it.
class PlayEvents : public QObject {
public:
    PlayEvents(HandlerGuard& guard, TableControls& table, ClaimControls& claims, OwnHandInput& input,
               PaoChoice& pao, ClaimButtons& buttons, KongChoices& kongs);
};
