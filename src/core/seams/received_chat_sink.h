#pragma once

#include "protocol/frame.h"

// Shows a received chat frame (the link's Msg) before it is dispatched; may
// turn info.Seat into the sender's relative seat.
class ReceivedChatSink {
public:
    virtual ~ReceivedChatSink() = default;
    virtual void ShowReceivedChat(CommandInfo& info) = 0;
};
