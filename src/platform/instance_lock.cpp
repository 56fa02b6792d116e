#include "platform/instance_lock.h"

#include <QDir>
#include <QLockFile>

InstanceLock::InstanceLock(const QString& name)
    : m_lock(std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(name)))
{
    // Age alone never makes the lock stale: only the death of its process does.
    m_lock->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::PreviousInstance()
{
    return !m_lock->isLocked() && !m_lock->tryLock(0);
}

void InstanceLock::Release()
{
    m_lock->unlock();
}
