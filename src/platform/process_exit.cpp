#include "platform/process_exit.h"

#include "platform/instance_lock.h"

#include <cstdio>
#include <cstdlib>

ImmediateExit::ImmediateExit(InstanceGuard& instance)
    : m_instance(instance)
{
}

void ImmediateExit::Stop()
{
    // The next start must not find a lock of a program that is gone.
    m_instance.Release();
    std::fflush(nullptr);
    std::_Exit(0);
}
