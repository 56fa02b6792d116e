#include "platform/web_view.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

// The web engine's side of the web view, built as a module of its own and
// loaded on the first page (see web_engine_views.h).

namespace {

class WebEngineView : public WebView {
public:
    explicit WebEngineView(QWidget& host)
        : m_view(new QWebEngineView(&host))
    {
        // A panel in the window, not a browser.
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        auto* layout = new QHBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        QObject::connect(m_view, &QWebEngineView::loadFinished, m_view, [this](bool ok) { Report(ok); });
    }

    ~WebEngineView() override { delete m_view.data(); }

    void Navigate(const QString& url) override
    {
        if (!m_view)
            return;
        const QUrl address = QUrl::fromUserInput(url);
        if (address.isValid()) {
            m_view->load(address);
            return;
        }
        // Nothing to load: a failure all the same, reported as late as a real one.
        QMetaObject::invokeMethod(m_view, [this] { Report(false); }, Qt::QueuedConnection);
    }

private:
    void Report(bool ok)
    {
        const std::function<void()>& handler = ok ? onLoadFinished : onLoadFailed;
        if (handler)
            handler();
    }

    // The host owns the view and may go first.
    QPointer<QWebEngineView> m_view;
};

} // namespace

extern "C" Q_DECL_EXPORT WebView* mj_create_web_view(QWidget* host)
{
    // The engine shares one OpenGL context with the window system, which it
    // makes before the application object when linked into the program. Made
    // here instead, at the first view, start-up pays nothing for it (Qt warns
    // that this is late); without it the engine crashes.
    static const bool initialised = [] {
        QtWebEngineQuick::initialize();
        return true;
    }();
    Q_UNUSED(initialised);
    return new WebEngineView(*host);
}
