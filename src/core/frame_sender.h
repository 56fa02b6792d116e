#pragma once

#include "protocol/frame.h"

// Queues frames of the client's own making for the send pump.
class FrameSender {
public:
    virtual ~FrameSender() = default;
    // Both append one frame to the send ring; false when it was refused
    // because the ring is full.
    virtual bool SendCommand(const CommandInfo& record) = 0;
    // A frame made elsewhere (the props plug-in's), sent with the session stamp.
    virtual bool QueueRawFrame(Frame& frame) = 0;
    // How many frames wait in the send ring.
    virtual int UnsentFrames() const = 0;
};
