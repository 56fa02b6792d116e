#pragma once

#include "protocol/frame.h"

// Commands whose branches are not built yet. They arrive here rather than at
// the props plug-in, which takes only the commands the client has no use for.
class LaterCommands {
public:
    virtual ~LaterCommands() = default;
    virtual void HandleLater(const CommandInfo& info, const Frame& msg) = 0;
};
