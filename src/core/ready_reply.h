#pragma once

class FrameSender;
class ShuffleDisplay;
class TableSeam;
struct SessionState;

// The player is ready for the next hand, by the ready button or when the
// board's countdown runs out: the last hand's table is cleared once, the
// server hears command 16, and an announced seat change starts its show.
// A spectator is never ready for the seat it watches: nothing happens.
void SendReadyReply(SessionState& session, TableSeam& table, FrameSender& sender, ShuffleDisplay& shuffle,
                    bool spectatorMode);
