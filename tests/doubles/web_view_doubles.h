#pragma once

#include "platform/web_view.h"

#include <QStringList>

#include <vector>

// A view that only remembers the addresses it was sent to; a test plays the
// page's outcome through its handlers.
class FakeWebView : public WebView {
public:
    explicit FakeWebView(QWidget& host)
        : host(host)
    {
    }
    void Navigate(const QString& url) override { navigated.append(url); }
    void FinishLoad() { onLoadFinished(); }
    void FailLoad() { onLoadFailed(); }

    QWidget& host;
    QStringList navigated;
};

// Counts the views made; the last one stays reachable while its owner keeps it.
class FakeWebViewFactory : public WebViewFactory {
public:
    std::unique_ptr<WebView> CreateWebView(QWidget& host) override
    {
        auto view = std::make_unique<FakeWebView>(host);
        views.push_back(view.get());
        return view;
    }
    std::vector<FakeWebView*> views;
};
