#pragma once

#include "social/seams/web_panel_seam.h"

#include <memory>

class HandlerGuard;
class WebView;
class WebViewFactory;
struct ChatControls;
struct SocialState;

// Web panel 1, the small page lying on the Bird picture, and web panel 2,
// the seat change page. A view is made on its panel's first page, inside
// WebBrowser1 or WebBrowser2, which keep the place the layout gives them.
// Neither panel shows a context menu (the view refuses it).
class WebPanels : public WebPanelSeam {
public:
    WebPanels(ChatControls& chat, SocialState& state, WebViewFactory& views, HandlerGuard& guard);
    ~WebPanels() override;

    // Only http and https pages load in either panel; any other address
    // fails as a page that cannot be loaded does.
    static bool IsWebAddress(const QString& url);

    void ShowWebBrowser1(const QString& url) override;
    // Web panel 2 navigates to url, comes to the front and shows; it hides
    // when its page fails.
    void ShowWebBrowser2(const QString& url);
    void HideWebBrowser2();

    // The view's own load events.
    void WebBrowser1_DocumentComplete();
    void WebBrowser1_NavigateError();

private:
    WebView& WebBrowser1View();

    ChatControls& m_chat;
    SocialState& m_state;
    WebViewFactory& m_views;
    HandlerGuard& m_guard;
    std::unique_ptr<WebView> m_view1;
    std::unique_ptr<WebView> m_view2;
};
