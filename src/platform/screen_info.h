#pragma once

#include <QSize>

// The size of the screen the table window opens on; it picks the full-size or
// the small layout.
class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    virtual QSize ScreenSize() const = 0;
};

class PrimaryScreenInfo : public ScreenInfo {
public:
    QSize ScreenSize() const override;
};
