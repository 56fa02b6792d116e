#include "platform/web_engine_views.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QObject>
#include <QtDebug>

#include <unistd.h>

namespace {

const char* const ChromiumFlags = "QTWEBENGINE_CHROMIUM_FLAGS";
const QByteArray NoSandbox = QByteArrayLiteral("--no-sandbox");

// Chromium refuses to start as root with its sandbox on. The flags are read
// when the engine starts, that is with the first page.
void AllowRunningAsRoot()
{
    if (::geteuid() != 0)
        return;
    const QByteArray flags = qgetenv(ChromiumFlags);
    if (flags.split(' ').contains(NoSandbox))
        return;
    qputenv(ChromiumFlags, flags.isEmpty() ? NoSandbox : flags + ' ' + NoSandbox);
}

// Stands in when the engine cannot be loaded: every page fails, as late as a
// real failure would.
class UnavailableWebView : public WebView {
public:
    void Navigate(const QString&) override
    {
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                if (onLoadFailed)
                    onLoadFailed();
            },
            Qt::QueuedConnection);
    }

private:
    QObject m_context;
};

} // namespace

WebEngineViews::WebEngineViews(const QString& moduleFolder)
    : m_module(QDir(moduleFolder).filePath(QString::fromLatin1(ModuleName)))
{
}

std::unique_ptr<WebView> WebEngineViews::CreateWebView(QWidget& host)
{
    if (CreateFunction create = LoadModule())
        return std::unique_ptr<WebView>(create(&host));
    return std::make_unique<UnavailableWebView>();
}

WebEngineViews::CreateFunction WebEngineViews::LoadModule()
{
    if (!m_loadTried) {
        m_loadTried = true;
        AllowRunningAsRoot();
        m_create = reinterpret_cast<CreateFunction>(m_module.resolve("mj_create_web_view"));
        if (!m_create)
            qWarning().noquote() << "web view: no web engine:" << m_module.errorString();
    }
    return m_create;
}
