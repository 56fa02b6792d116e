#pragma once

// "End the program": the process stops at once, without unload handlers.
// Tests put a recorder in its place and observe the exit instead of dying;
// callers therefore return right after asking for it.
class ProcessExit {
public:
    virtual ~ProcessExit() = default;
    virtual void EndProgram() = 0;
};

class ImmediateExit : public ProcessExit {
public:
    void EndProgram() override;
};

class RecordingExit : public ProcessExit {
public:
    void EndProgram() override { ++m_count; }
    int count() const { return m_count; }
    bool ended() const { return m_count > 0; }

private:
    int m_count = 0;
};
