/*
 * Drives two web panels, each showing its page in a view built on first use. Panel 1's view sends
 * its finished and failed load events through the HandlerGuard into WebBrowser1_DocumentComplete
 * and WebBrowser1_NavigateError. A failure sets the shared SocialState flag WebFailed. From then
 * on panel 1 is never shown again by ShowWebBrowser1 or DocumentComplete, and no method here
 * clears the flag. Panel 2's view has only a failure handler, which hides the panel without
 * touching WebFailed. Both panels pass their addresses through IsWebAddress before any view is
 * made.
 */
#include "social/web_panels.h"

#include "platform/handler_guard.h"
#include "platform/web_view.h"
#include "social/social_state.h"
#include "ui/chat_controls.h"
#include "ui/picture_control.h"

#include <QRectF>
#include <QUrl>
#include <QWidget>

namespace {

// Panel 1 lies inside the Bird frame, 2 unscaled pixels in from its corner.
constexpr double BirdInset = 2;

} // namespace

bool WebPanels::IsWebAddress(const QString& url)
{
    // The address comes from the server: a page on the web, nothing that
    // runs script, reads local files or speaks another protocol.
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme();
    // A valid address with any other scheme returns false, and so does an http or https address
    // whose host is empty.
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !address.host().isEmpty();
}

WebPanels::WebPanels(ChatControls& chat, SocialState& state, WebViewFactory& views, HandlerGuard& guard)
    : m_chat(chat)
    , m_state(state)
    , m_views(views)
    , m_guard(guard)
{
}

WebPanels::~WebPanels() = default;

void WebPanels::ShowWebBrowser1(const QString& url)
{
    if (!IsWebAddress(url)) {
        qWarning("web panel 1: refused an address that is not http or https");
        // A refused address counts as a failed load, so it sets WebFailed and panel 1 stays hidden
        // from then on.
        WebBrowser1_NavigateError();
        return;
    }
    WebBrowser1View().Navigate(url);
    // Once WebFailed is set, this method never shows the panel again.
    if (m_state.WebFailed)
        return;
    m_chat.WebBrowser1->raise();
    m_chat.WebBrowser1->show();
}

void WebPanels::WebBrowser1_DocumentComplete()
{
    if (m_state.WebFailed)
        return;
    const QRectF bird = m_chat.Bird->exactGeometry();
    // Each coordinate is rounded once, from the Bird picture's unrounded geometry plus the inset:
    // a left of 100.6 gives 102.6, so the panel is placed at 103.
    m_chat.WebBrowser1->move(qRound(bird.left() + BirdInset), qRound(bird.top() + BirdInset));
    m_chat.WebBrowser1->raise();
    m_chat.WebBrowser1->show();
}

void WebPanels::WebBrowser1_NavigateError()
{
    m_chat.WebBrowser1->hide();
    m_state.WebFailed = true;
}

void WebPanels::ShowWebBrowser2(const QString& url)
{
    if (!IsWebAddress(url)) {
        qWarning("web panel 2: refused an address that is not http or https");
        HideWebBrowser2();
        return;
    }
    if (!m_view2) {
        m_view2 = m_views.CreateWebView(*m_chat.WebBrowser2);
        // Panel 2 has no load-finished handler. It shows at once, and a failure only hides it,
        // without setting WebFailed.
        m_view2->onLoadFailed = [this] { m_guard.RunHandler([this] { HideWebBrowser2(); }); };
    }
    m_view2->Navigate(url);
    m_chat.WebBrowser2->raise();
    m_chat.WebBrowser2->show();
}

void WebPanels::HideWebBrowser2()
{
    m_chat.WebBrowser2->hide();
}

WebView& WebPanels::WebBrowser1View()
{
    if (!m_view1) {
        m_view1 = m_views.CreateWebView(*m_chat.WebBrowser1);
        m_view1->onLoadFinished = [this] { m_guard.RunHandler([this] { WebBrowser1_DocumentComplete(); }); };
        m_view1->onLoadFailed = [this] { m_guard.RunHandler([this] { WebBrowser1_NavigateError(); }); };
    }
    return *m_view1;
}
