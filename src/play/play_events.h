#pragma once

#include <QObject>

class HandlerGuard;
class OwnHandInput;
class PaoChoice;
struct ClaimControls;
struct TableControls;

// Hands the mouse on the tiles, the table and the "跑" buttons to the play
// actions, each run through the guard. The connections end with it.
class PlayEvents : public QObject {
public:
    PlayEvents(HandlerGuard& guard, TableControls& table, ClaimControls& claims, OwnHandInput& input,
               PaoChoice& pao);
};
