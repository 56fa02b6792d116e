#include "platform/screen_info.h"

#include <QGuiApplication>
#include <QScreen>

QSize PrimaryScreenInfo::ScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the full-size layout is as good a guess as any.
    return screen ? screen->size() : QSize(1024, 768);
}
