#include "social/prop_plugin_host.h"

#include "social/prop_host_state.h"

PropPluginHost::PropPluginHost(PropHostState& state)
    : m_state(state)
{
}

int16_t PropPluginHost::Prop_GameDllState() const
{
    return 0;
}

void PropPluginHost::Rec_MSG(Frame&) {}

void PropPluginHost::ExitPropPlugin(int16_t) {}

void PropPluginHost::rec_state(int16_t, bool) {}

void PropPluginHost::UpdataMyProp(bool) {}

void PropPluginHost::FixBuffPos() {}

void PropPluginHost::ResetPropScore()
{
    m_state.PropScoreShown = 0;
    m_state.PropScoreStep = 0;
}

void PropPluginHost::ResetPropHandFlags()
{
    m_state = PropHostState{};
}
