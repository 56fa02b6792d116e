/*
 * On each tick of the timer given to the constructor, queues a keep-alive command stamped with the
 * own seat bit through the sender's send ring.
 */
#include "core/keep_alive.h"

#include "core/frame_sender.h"
#include "core/seams/table_seam.h"
#include "platform/timer.h"

KeepAlive::KeepAlive(Timer& TimerKeepAlive, FrameSender& sender, const TableSeam& table)
    : m_sender(sender)
    , m_table(table)
{
    TimerKeepAlive.setHandler([this] { TimerKeepAlive_Timer(); });
}

void KeepAlive::TimerKeepAlive_Timer()
{
    CommandInfo keepAlive;
    keepAlive.cmd = CmdKeepAlive;
    keepAlive.Seat = m_table.OwnSeatBit();
    m_sender.SendCommand(keepAlive);
}
