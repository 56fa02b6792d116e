#pragma once

struct LinkState;
struct SessionState;
struct TableState;

// Clears the per-hand data before a new hand or when the table is cleared.
// The display is left alone; the per-hand display reset handles that.
void ResetHandState(TableState& table, LinkState& link, SessionState& session);
