#pragma once

#include "platform/peer_link.h"
#include "platform/window_listener.h"

#include <QLibrary>
#include <QString>

#include <functional>
#include <future>
#include <memory>

class Clock;
class GameSocket;
class LobbyLink;
class UrlFetcher;

// Everything over Qt Network (the game socket, the lobby's window link, the
// video relay's link, remote files) lives in a module beside the program:
// linked in, Qt Network and what it pulls in (Kerberos, brotli, the proxy
// library...) were loaded before main. LoadInBackground loads the module on
// a worker thread while the window is built; each factory waits for that
// load and makes its object on the calling thread. Without the module every
// factory gives nothing and one line says so.
class NetworkModule : public WindowListenerFactory {
public:
    static constexpr const char* ModuleName = "mahjong-network";
    using WireName = std::function<QByteArray(const QByteArray& tableName)>;

    explicit NetworkModule(const QString& moduleFolder);
    ~NetworkModule() override;
    NetworkModule(const NetworkModule&) = delete;
    NetworkModule& operator=(const NetworkModule&) = delete;

    // Starts the load; once. Without it the first factory loads the module.
    void LoadInBackground();

    std::unique_ptr<GameSocket> CreateGameSocket();
    std::unique_ptr<LobbyLink> CreateLobbyLink();
    std::unique_ptr<WindowListener> CreateWindowListener(WindowListener::Handler handler) override;
    std::unique_ptr<PeerLink> CreatePeerLink(Clock& clock, WireName toWire);
    std::unique_ptr<UrlFetcher> CreateUrlFetcher();

    // Waits for the load; true when the module is there.
    bool Loaded();

private:
    struct Factories {
        GameSocket* (*createGameSocket)() = nullptr;
        LobbyLink* (*createLobbyLink)() = nullptr;
        WindowListener* (*createWindowListener)(WindowListener::Handler*) = nullptr;
        PeerLink* (*createPeerLink)(Clock*, WireName*) = nullptr;
        UrlFetcher* (*createUrlFetcher)() = nullptr;
        bool complete() const;
    };

    // QLibrary::load and resolving only: no Qt object is made here, as it
    // may run on the worker thread.
    Factories Load();
    const Factories& Join();

    QLibrary m_module;
    std::future<Factories> m_loading;
    std::unique_ptr<Factories> m_factories;
};
