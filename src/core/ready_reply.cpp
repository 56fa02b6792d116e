/*
 * Builds the ready command (CmdContinue from the own seat bit, with value[3] set to 1) and sends
 * it, unless the player is spectating.
 */
#include "core/ready_reply.h"

#include "core/frame_sender.h"
#include "core/seams/shuffle_display.h"
#include "core/seams/table_seam.h"
#include "core/session_state.h"
#include "protocol/frame.h"

namespace {

constexpr int16_t ReadyValue = 1;

} // namespace

void SendReadyReply(SessionState& session, TableSeam& table, FrameSender& sender, ShuffleDisplay& shuffle,
                    bool spectatorMode)
{
    if (spectatorMode)
        return;
    // TableReset 0 clears the table once and then becomes -1, so later replies skip the clearing.
    // A shuffle request is used up only when shuffling is enabled.
    if (session.TableReset == 0) {
        table.ClearHandDisplay();
        table.ResetTableDisplay();
        table.ResetHandState();
        session.TableReset = -1;
    }
    CommandInfo ready;
    ready.cmd = CmdContinue;
    ready.Seat = table.OwnSeatBit();
    ready.value[3] = ReadyValue;
    sender.SendCommand(ready);
    if (session.ShuffleRequested && session.ShuffleEnabled) {
        shuffle.StartShuffleDisplay();
        session.ShuffleRequested = false;
        session.Shuffling = true;
    }
}
