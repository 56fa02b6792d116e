#include "platform/process_exit.h"

#include <cstdio>
#include <cstdlib>

void ImmediateExit::Stop()
{
    std::fflush(nullptr);
    std::_Exit(0);
}
