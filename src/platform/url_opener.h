#pragma once

#include <QUrl>

// Opens a web address in the desktop's browser, as the shell's "Open" does.
// Tests record the address instead.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the desktop has nothing to open it with.
    virtual bool OpenUrl(const QUrl& address) = 0;
};

class DesktopUrlOpener : public UrlOpener {
public:
    bool OpenUrl(const QUrl& address) override;
};
