#pragma once

// "End the program": the process stops at once, without unload handlers.
// Tests put a recorder in its place and observe the exit instead of dying;
// callers therefore return right after asking for it, and long procedures
// check ended() after a step that may have ended the program.
class ProcessExit {
public:
    virtual ~ProcessExit() = default;

    void EndProgram()
    {
        m_ended = true;
        Stop();
    }
    bool ended() const { return m_ended; }

protected:
    virtual void Stop() = 0;

private:
    bool m_ended = false;
};

class ImmediateExit : public ProcessExit {
protected:
    void Stop() override;
};

class RecordingExit : public ProcessExit {
public:
    int count() const { return m_count; }

protected:
    void Stop() override { ++m_count; }

private:
    int m_count = 0;
};
