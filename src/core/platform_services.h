#pragma once

#include <QString>

class AudioDevice;
class Clock;
class GameSocket;
class InstanceGuard;
class LobbyLink;
class NoticeService;
class PictureLoader;
class ProcessExit;
class PropPluginLoader;
class ScreenInfo;
class UrlOpener;
class VideoComponent;
class WebViewFactory;
class WindowListenerFactory;

// What the operating system gives the client: real in the program, doubles in
// tests.
struct PlatformServices {
    Clock& clock;
    ProcessExit& exit;
    NoticeService& notice;
    ScreenInfo& screen;
    InstanceGuard& instance;
    LobbyLink& lobbyLink;
    VideoComponent& video;
    PictureLoader& pictures;
    GameSocket& socket;
    AudioDevice& audio;
    PropPluginLoader& propPlugins;
    WebViewFactory& webViews;
    QString programFolder;
    UrlOpener& urlOpener;
    // The window as the lobby reaches it.
    WindowListenerFactory& windowListeners;
};
