#pragma once

class FrameTransport;
class GameSocket;
class HandlerGuard;
class MainForm;
class WindowEvents;

// Hands the socket's and the main window's events to the core, each run
// through the guard, so that no exception reaches Qt.
void ConnectClientEvents(HandlerGuard& guard, GameSocket& socket, FrameTransport& transport, MainForm& form,
                         WindowEvents& events);
void DisconnectClientEvents(GameSocket& socket, MainForm& form);
