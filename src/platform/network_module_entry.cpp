#include "platform/local_lobby_link.h"
#include "platform/network_url_fetcher.h"
#include "platform/relay_peer_link.h"
#include "platform/tcp_game_socket.h"
#include "platform/window_message_server.h"

#include <utility>

// The network module's side (see network_module.h): the only code of the
// program that links Qt Network, reached through these functions.

extern "C" Q_DECL_EXPORT GameSocket* mj_create_game_socket()
{
    return new TcpGameSocket;
}

extern "C" Q_DECL_EXPORT LobbyLink* mj_create_lobby_link()
{
    return new LocalLobbyLink;
}

extern "C" Q_DECL_EXPORT WindowListener* mj_create_window_listener(WindowListener::Handler* handler)
{
    return handler ? new WindowMessageServer(std::move(*handler)) : nullptr;
}

extern "C" Q_DECL_EXPORT PeerLink* mj_create_peer_link(Clock* clock, RelayPeerLink::WireName* toWire)
{
    return clock && toWire ? new RelayPeerLink(*clock, std::move(*toWire)) : nullptr;
}

extern "C" Q_DECL_EXPORT UrlFetcher* mj_create_url_fetcher()
{
    return new NetworkUrlFetcher;
}
