#include "app/after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QtGlobal>

#include <exception>
#include <utility>

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> work)
        : QObject(&window)
        , m_window(window)
        , m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            // Low priority: the frame is flushed first, and whatever else
            // waits for the first paint (the start-up timing's exit) goes first.
            QCoreApplication::postEvent(this, new QEvent(WorkEvent), Qt::LowEventPriority);
        }
        return false;
    }

    void customEvent(QEvent* event) override
    {
        if (event->type() != WorkEvent)
            return;
        try {
            m_work();
        } catch (const std::exception& error) {
            qWarning("work after the first paint failed: %s", error.what());
        } catch (...) {
            qWarning("work after the first paint failed");
        }
        deleteLater();
    }

private:
    static constexpr QEvent::Type WorkEvent = QEvent::User;

    QWidget& m_window;
    std::function<void()> m_work;
};

} // namespace

void AfterFirstPaint(QWidget& window, std::function<void()> work)
{
    new FirstPaintWatch(window, std::move(work));
}
