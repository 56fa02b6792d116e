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

class FixedScreenInfo : public ScreenInfo {
public:
    explicit FixedScreenInfo(QSize size)
        : m_size(size)
    {
    }
    QSize ScreenSize() const override { return m_size; }

private:
    QSize m_size;
};
