#pragma once

#include <cstdlib>

class InstanceGuard;

// What a stand-in exit throws to stop its caller, as the real exit stops the
// whole process: no code after an exit runs in tests either.
struct ProgramEnded {};

// "End the program": the process stops at once, without unload handlers.
class ProcessExit {
public:
    virtual ~ProcessExit() = default;

    [[noreturn]] void EndProgram()
    {
        Stop();
        std::abort();  // Stop never comes back
    }

protected:
    // Ends the process, or, in a stand-in, throws ProgramEnded.
    virtual void Stop() = 0;
};

// The program's own exit: lets go of the instance lock, then ends the process.
class ImmediateExit : public ProcessExit {
public:
    explicit ImmediateExit(InstanceGuard& instance);

protected:
    void Stop() override;

private:
    InstanceGuard& m_instance;
};
