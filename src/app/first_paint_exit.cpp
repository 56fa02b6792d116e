#include "app/first_paint_exit.h"

#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {

class FirstPaintExit : public QObject {
public:
    explicit FirstPaintExit(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // The window paints before its children; the exit waits for the
            // event loop so that the whole first frame is painted and flushed.
            QMetaObject::invokeMethod(this, &FirstPaintExit::Exit, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Exit()
    {
        // The frame itself, for a test that compares it with an earlier one.
        if (const QString picture = qEnvironmentVariable("MJ_FIRST_PAINT_PICTURE"); !picture.isEmpty())
            m_window.grab().toImage().save(picture, "PNG");
        std::printf("%s %dx%d\n", FirstPaintMarker, m_window.width(), m_window.height());
        std::fflush(stdout);
        std::fflush(stderr);
        // No destructors, no event loop: nothing after the frame is timed.
        std::_Exit(EXIT_SUCCESS);
    }

    QWidget& m_window;
    bool m_painted = false;
};

} // namespace

void ExitAtFirstPaint(QWidget& window)
{
    window.installEventFilter(new FirstPaintExit(window));
}

void ExitAtFirstPaintIfAsked(QWidget& window)
{
    if (qEnvironmentVariableIsSet("MJ_EXIT_AT_FIRST_PAINT"))
        ExitAtFirstPaint(window);
}
