#pragma once

#include <QString>

// What the dispatcher asks of the web panels.
class WebPanelSeam {
public:
    virtual ~WebPanelSeam() = default;
    // Web panel 1 navigates to url, comes to the front and shows; once the
    // page has loaded it settles on its place or hides on an error.
    virtual void ShowWebBrowser1(const QString& url) = 0;
};
