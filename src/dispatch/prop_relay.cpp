/*
 * Forwards the current frame to the props plug-in when its state is above zero. PropResult also
 * sets PropResultReady before forwarding.
 */
#include "dispatch/dispatcher.h"

#include "core/link_state.h"
#include "core/seams/prop_plugin_seam.h"
#include "social/prop_host_state.h"

void Dispatcher::PropRelay()
{
    PassToPropPlugin();
}

void Dispatcher::PropResult()
{
    if (m_parts.props.Prop_GameDllState() <= 0)
        return;
    m_parts.propHost.PropResultReady = true;
    m_parts.props.Rec_MSG(m_parts.link.Msg);
}

void Dispatcher::PassToPropPlugin()
{
    if (m_parts.props.Prop_GameDllState() > 0)
        m_parts.props.Rec_MSG(m_parts.link.Msg);
}
