#pragma once

#include "core/seams/server_message_sink.h"

// The server message dispatcher. Until its branches are built it only logs
// what arrives, so a run against a table server shows the frames.
class Dispatcher : public ServerMessageSink {
public:
    void DispatchServerMessage(CommandInfo& info) override;
};
