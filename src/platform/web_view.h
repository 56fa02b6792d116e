#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

// A web page embedded in a window. The view fills the host widget it was
// made for, so the host decides its place, visibility and stacking.
class WebView {
public:
    virtual ~WebView() = default;

    // Starts loading url; the outcome arrives later through one of the
    // handlers, from the event loop.
    virtual void Navigate(const QString& url) = 0;

    std::function<void()> onLoadFinished;
    std::function<void()> onLoadFailed;
};

// Makes views on demand: a web engine is slow to start and heavy, so nothing
// is made before a page is first wanted.
class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    virtual std::unique_ptr<WebView> CreateWebView(QWidget& host) = 0;
};
