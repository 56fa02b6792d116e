/*
 * Installs a filter object, owned by the window, that waits for the window's first paint event. It
 * then removes itself and queues the work on the event loop, so the work runs once after that
 * paint.
 */
#include "app/after_first_paint.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <utility>

namespace {

class FirstPaintHook : public QObject {
public:
    FirstPaintHook(QWidget& window, std::function<void()> work)
        : QObject(&window)
        , m_window(window)
        , m_work(std::move(work))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            // The window paints before its children: the work waits for the
            // event loop, and the hook goes with it.
            m_window.removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The work is moved out before deleteLater, so running it depends on no member
                    // of the hook.
                    const std::function<void()> work = std::move(m_work);
                    deleteLater();
                    if (work)
                        work();
                },
                Qt::QueuedConnection);
        }
        // Returning false lets the paint proceed as usual.
        return false;
    }

private:
    QWidget& m_window;
    std::function<void()> m_work;
};

} // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work)
{
    window.installEventFilter(new FirstPaintHook(window, std::move(work)));
}
