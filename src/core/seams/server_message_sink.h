#pragma once

#include "protocol/frame.h"

// The entry of the server message dispatcher: acts on the frame whose header
// is info and whose bytes are in the link's Msg. It consumes nothing from the
// receive ring.
class ServerMessageSink {
public:
    virtual ~ServerMessageSink() = default;
    virtual void DispatchServerMessage(CommandInfo& info) = 0;
};
