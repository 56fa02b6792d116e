#pragma once

#include "core/seams/prop_plugin_seam.h"
#include "social/seams/prop_host_seam.h"

struct PropHostState;

// The host side of the props plug-in. No plug-in is ever loaded yet: its
// state stays 0 and the calls that need one do nothing.
class PropPluginHost : public PropPluginSeam, public PropHostSeam {
public:
    explicit PropPluginHost(PropHostState& state);

    int16_t Prop_GameDllState() const override;
    void Rec_MSG(Frame& msg) override;
    void ExitPropPlugin(int16_t flag) override;
    void rec_state(int16_t kind, bool flag) override;
    void UpdataMyProp(bool flag) override;
    void FixBuffPos() override;

    void ResetPropScore() override;
    void ResetPropHandFlags() override;

private:
    PropHostState& m_state;
};
