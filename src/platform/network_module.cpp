/*
 * Loads the network module as a shared library, resolves its five exported factory functions into
 * a Factories set and builds objects from them. The load runs either on a worker started by
 * LoadInBackground or on the thread of the first caller. Join moves that result into m_factories
 * on its first call, and every factory and Loaded go through Join. An incomplete set is stored
 * like a complete one, so a missing module gives null objects on every call without a second load
 * attempt.
 */
#include "platform/network_module.h"

#include "platform/game_socket.h"
#include "platform/lobby_link.h"
#include "platform/url_fetcher.h"

#include <QDir>
#include <QtDebug>

#include <utility>

namespace {

template <typename Function>
Function Resolve(QLibrary& module, const char* name)
{
    // QLibrary::resolve gives null for a missing symbol or an unloaded library, and the cast keeps
    // that null for complete() to catch.
    return reinterpret_cast<Function>(module.resolve(name));
}

} // namespace

bool NetworkModule::Factories::complete() const
{
    // One missing symbol makes the whole set unusable.
    return createGameSocket && createLobbyLink && createWindowListener && createPeerLink && createUrlFetcher;
}

NetworkModule::NetworkModule(const QString& moduleFolder)
    : m_module(QDir(moduleFolder).filePath(QString::fromLatin1(ModuleName)))
{
}

NetworkModule::~NetworkModule()
{
    // The worker must be done with the library before it goes.
    if (m_loading.valid())
        m_loading.wait();
}

void NetworkModule::LoadInBackground()
{
    // A load already started, or factories already joined, means nothing is started again.
    if (m_loading.valid() || m_factories)
        return;
    // std::launch::async forces a new thread rather than a deferred call, so the load overlaps
    // whatever the caller does next.
    m_loading = std::async(std::launch::async, [this] { return Load(); });
}

NetworkModule::Factories NetworkModule::Load()
{
    Factories found;
    if (!m_module.load())
        return found;
    found.createGameSocket = Resolve<decltype(found.createGameSocket)>(m_module, "mj_create_game_socket");
    found.createLobbyLink = Resolve<decltype(found.createLobbyLink)>(m_module, "mj_create_lobby_link");
    found.createWindowListener = Resolve<decltype(found.createWindowListener)>(m_module, "mj_create_window_listener");
    found.createPeerLink = Resolve<decltype(found.createPeerLink)>(m_module, "mj_create_peer_link");
    found.createUrlFetcher = Resolve<decltype(found.createUrlFetcher)>(m_module, "mj_create_url_fetcher");
    // A partial set is replaced by all nulls, so callers only need complete() to decide.
    return found.complete() ? found : Factories{};
}

const NetworkModule::Factories& NetworkModule::Join()
{
    if (!m_factories) {
        // A future's get() may be called only once and leaves it invalid, which is why its result
        // is kept in m_factories and the destructor then has nothing to wait for; without a
        // background start the load runs here, on the calling thread.
        m_factories = std::make_unique<Factories>(m_loading.valid() ? m_loading.get() : Load());
        // The warning appears once, since later calls find m_factories already set.
        if (!m_factories->complete())
            qWarning().noquote() << "network: the module is missing, nothing can be reached:" << m_module.errorString();
    }
    return *m_factories;
}

bool NetworkModule::Loaded()
{
    return Join().complete();
}

std::unique_ptr<GameSocket> NetworkModule::CreateGameSocket()
{
    const Factories& factories = Join();
    // The raw pointer made by the module is adopted by unique_ptr; with an incomplete set no
    // module function is called at all.
    return std::unique_ptr<GameSocket>(factories.complete() ? factories.createGameSocket() : nullptr);
}

std::unique_ptr<LobbyLink> NetworkModule::CreateLobbyLink()
{
    const Factories& factories = Join();
    return std::unique_ptr<LobbyLink>(factories.complete() ? factories.createLobbyLink() : nullptr);
}

std::unique_ptr<WindowListener> NetworkModule::CreateWindowListener(WindowListener::Handler handler)
{
    const Factories& factories = Join();
    // The handler goes by address and the module's function moves out of this local copy, which
    // only has to last for the call.
    return std::unique_ptr<WindowListener>(factories.complete() ? factories.createWindowListener(&handler) : nullptr);
}

std::unique_ptr<PeerLink> NetworkModule::CreatePeerLink(Clock& clock, WireName toWire)
{
    const Factories& factories = Join();
    // The module side moves toWire out of this local copy, so it too only has to last for the
    // call.
    return std::unique_ptr<PeerLink>(factories.complete() ? factories.createPeerLink(&clock, &toWire) : nullptr);
}

std::unique_ptr<UrlFetcher> NetworkModule::CreateUrlFetcher()
{
    const Factories& factories = Join();
    return std::unique_ptr<UrlFetcher>(factories.complete() ? factories.createUrlFetcher() : nullptr);
}
