#pragma once

#include "platform/web_view.h"

#include <QLibrary>

// Views over Qt WebEngine. The engine lives in a module beside the program
// and is loaded with the first view: linked in, it made every start half as
// slow and as big again, pages or not. Without the module every page fails,
// so panels stay hidden.
class WebEngineViews : public WebViewFactory {
public:
    static constexpr const char* ModuleName = "mahjong-web-view";

    explicit WebEngineViews(const QString& moduleFolder);

    std::unique_ptr<WebView> CreateWebView(QWidget& host) override;

private:
    using CreateFunction = WebView* (*)(QWidget*);
    CreateFunction LoadModule();

    QLibrary m_module;
    CreateFunction m_create = nullptr;
    bool m_loadTried = false;
};
