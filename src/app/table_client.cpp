#include "app/table_client.h"

#include "app/client_state.h"
#include "core/event_wiring.h"
#include "platform/clock.h"
#include "platform/game_socket.h"

TableClient::TableClient(PlatformServices platform)
    : m_platform(std::move(platform))
    , m_state(std::make_unique<ClientState>())
    , m_form(m_platform.clock)
    , m_timers(m_platform.clock)
    , m_lobby(m_platform.lobbyLink, m_platform.exit)
    , m_fatal(m_lobby, m_platform.exit)
    , m_props(m_state->propHost)
    , m_webPanels(m_form.chat, m_platform.webViews, m_fatal)
    , m_video(m_state->video, m_platform.video, m_form.video, m_form.seats, m_state->scale)
    , m_layout(m_form, m_state->session, m_state->scale, m_platform.pictures, m_state->pictureIds, m_props, m_video)
    , m_display(m_form, m_state->table, m_state->tick, m_state->link, m_state->session, m_state->scale,
                m_state->launch, m_props)
    , m_table(m_state->table, m_state->link, m_state->session, m_layout, m_display)
    , m_leaving(m_platform.clock, m_state->link, m_state->session, m_state->tick, m_timers, m_platform.socket, m_lobby,
                m_form, m_table, m_video, m_platform.video, m_props, m_platform.programFolder)
    // The dispatcher is built last; the transport only keeps the reference.
    , m_transport(m_state->link, m_state->session, m_platform.socket, m_timers.TimerKeepAlive, m_lobby,
                  m_platform.exit, m_dispatcher, m_standIns, m_standIns, m_props, m_table, m_leaving)
    , m_keepAlive(m_timers.TimerKeepAlive, m_transport, m_table)
    , m_mainTick(m_timers.TimerBong, m_state->tick, m_state->link, m_state->session, m_transport, m_platform.socket,
                 m_lobby, m_platform.exit, m_props, m_standIns, m_standIns, m_video, m_form.table, m_form.toolbar,
                 m_form.seats, m_platform.pictures, m_state->pictureIds)
    , m_windowProc(m_form, m_fatal, m_lobby, m_state->session, m_state->tick, m_state->link, m_state->launch,
                   m_platform.socket, m_transport, m_leaving, m_standIns, m_timers.TimerBong, m_form.toolbar,
                   m_form.claims, m_platform.pictures, m_state->pictureIds)
    , m_events(m_platform, m_state->session, m_timers, m_form, m_lobby, m_windowProc, m_standIns, m_video, m_props,
               m_standIns)
    , m_startUp(m_platform, m_state->launch, m_state->scale, m_state->pictureIds, m_state->link, m_state->session,
                m_state->tick, m_timers, m_form, m_transport, m_lobby, m_windowProc, m_events, m_standIns, m_standIns,
                m_standIns, m_table, m_video)
{
    // Every way Qt calls into the client goes through the fatal path.
    m_platform.clock.setHandlerGuard(&m_fatal);
    ConnectClientEvents(m_fatal, m_platform.socket, m_transport, m_form, m_events);
}

TableClient::~TableClient()
{
    DisconnectClientEvents(m_platform.socket, m_form);
    if (m_platform.clock.handlerGuard() == &m_fatal)
        m_platform.clock.setHandlerGuard(nullptr);
}

bool TableClient::Form_Load(const QString& launchLine)
{
    return m_startUp.Form_Load(launchLine);
}
