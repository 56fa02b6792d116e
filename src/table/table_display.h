#pragma once

class MainForm;
struct LinkState;
struct PropHostState;
struct SessionState;
struct TableState;
struct TickState;

// What the per-hand display reset works on.
struct TableDisplayParts {
    MainForm& form;
    TableState& table;
    TickState& tick;
    LinkState& link;
    SessionState& session;
    PropHostState& props;
    float ScaleX;
    float ScaleY;
    bool SpectatorMode;
};

// Forgets the last discard, sets the wall tile sizes and hides the tiles, the
// claim buttons and the wild-tile pictures.
void ClearHandDisplay(TableDisplayParts& parts);

// Hides every per-hand control and lays the 136 tile controls out as the
// wall, with the stacking that makes the stacks overlap; sets the seats'
// hand and pool origins.
void ResetTableDisplay(TableDisplayParts& parts);
