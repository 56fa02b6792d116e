#pragma once

#include <QString>

#include <memory>

class QLockFile;

// Tells whether another copy of the program already runs on this machine.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    // True when a previous instance holds the lock; otherwise this one takes it.
    virtual bool PreviousInstance() = 0;
    // The program ends: the next one may start.
    virtual void Release() = 0;
};

// A lock file in the temporary folder, held for the life of the process.
class InstanceLock : public InstanceGuard {
public:
    explicit InstanceLock(const QString& name = QStringLiteral("mahjong-table.lock"));
    ~InstanceLock() override;
    bool PreviousInstance() override;
    void Release() override;

private:
    std::unique_ptr<QLockFile> m_lock;
};
