#include "dispatch/dispatcher.h"

#include <QtGlobal>

void Dispatcher::DispatchServerMessage(CommandInfo& info)
{
    qInfo("frame from the server: command %d, seat %d, values %d %d %d %d", info.cmd, info.Seat, info.value[0],
          info.value[1], info.value[2], info.value[3]);
}
