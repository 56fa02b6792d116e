#pragma once

#include "protocol/frame.h"

#include <cstdint>

// What the server link uses of the props plug-in host.
class PropPluginSeam {
public:
    virtual ~PropPluginSeam() = default;
    // 0 not loaded, -1 not wanted or failed, 1 loaded, 2 loaded with chests.
    virtual int16_t Prop_GameDllState() const = 0;
    // Hands a plug-in message frame to the loaded plug-in; it may change it.
    virtual void Rec_MSG(Frame& msg) = 0;
    // 1 when the program is closing, 0 otherwise.
    virtual void ExitPropPlugin(int16_t flag) = 0;
    // Kind 3: the server link is up (true) or down (false).
    virtual void rec_state(int16_t kind, bool flag) = 0;
    // Leaving the table: the plug-in stores the player's props (false).
    virtual void UpdataMyProp(bool flag) = 0;
    // The main window was restored.
    virtual void FixBuffPos() = 0;
};
