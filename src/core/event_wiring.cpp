/*
 * Hands the socket's connect, data and close events to the frame transport, and the main window's
 * state change and close to the window events, each call run through the guard's RunHandler.
 */
#include "core/event_wiring.h"

#include "core/frame_transport.h"
#include "core/window_events.h"
#include "platform/game_socket.h"
#include "platform/handler_guard.h"
#include "ui/main_form.h"

// The lambdas hold references to guard, transport and events, so these must outlive the socket and
// the form, or DisconnectClientEvents must first empty all five handlers.
void ConnectClientEvents(HandlerGuard& guard, GameSocket& socket, FrameTransport& transport, MainForm& form,
                         WindowEvents& events)
{
    socket.onConnected = [&guard, &transport] { guard.RunHandler([&] { transport.Winsock1_Connect(); }); };
    socket.onDataArrival = [&guard, &transport](const QByteArray& bytes) {
        guard.RunHandler([&] { transport.Winsock1_DataArrival(bytes); });
    };
    socket.onClose = [&guard, &transport] { guard.RunHandler([&] { transport.Winsock1_Close(); }); };
    form.onStateChange = [&guard, &events] { guard.RunHandler([&] { events.Form_Resize(); }); };
    form.onClose = [&guard, &events] { guard.RunHandler([&] { events.Form_Unload(); }); };
}

void DisconnectClientEvents(GameSocket& socket, MainForm& form)
{
    socket.onConnected = nullptr;
    socket.onDataArrival = nullptr;
    socket.onClose = nullptr;
    form.onStateChange = nullptr;
    form.onClose = nullptr;
}
