#include "core/standin_neighbours.h"

#include <QDebug>

void StandInNeighbours::DispatchServerMessage(CommandInfo& info)
{
    qInfo("frame from the server: command %d, seat %d, values %d %d %d %d", info.cmd, info.Seat, info.value[0],
          info.value[1], info.value[2], info.value[3]);
}
