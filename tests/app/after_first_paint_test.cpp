#include "app/after_first_paint.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Stands for whatever else waits for the first frame, as the start-up
// timing's exit does: it notes the paint when it sees it and sets its own
// work going from there.
class PaintWatcher : public QObject {
public:
    PaintWatcher(QWidget& window, QStringList& journal)
        : m_journal(journal)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            m_journal.append(QStringLiteral("paint"));
            QMetaObject::invokeMethod(this, [this] { m_journal.append(QStringLiteral("other")); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QStringList& m_journal;
};

void ShowAndSettle(QWidget& window)
{
    window.resize(40, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
}

// The exit that ends a timed start-up at its first frame watches the window
// from before the work is set, so it sees the paint after the work's watch
// does; the work still comes after the exit, so it is never timed, and it
// runs once, whatever is painted later.
TEST(AfterFirstPaint, TheWorkRunsOnceAfterTheFirstFrameAndWhatElseItSetGoing)
{
    QWidget window;
    QStringList journal;
    PaintWatcher other(window, journal);
    AfterFirstPaint(window, [&journal] { journal.append(QStringLiteral("work")); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(journal.isEmpty());

    ShowAndSettle(window);
    EXPECT_EQ(journal.mid(0, 3).join(QLatin1Char(' ')).toStdString(), "paint other work");

    window.repaint();
    window.hide();
    ShowAndSettle(window);
    EXPECT_EQ(journal.count(QStringLiteral("work")), 1);
}

TEST(AfterFirstPaint, AFailingWorkStopsThereAndTheWindowGoesOn)
{
    QWidget window;
    QStringList journal;
    PaintWatcher painted(window, journal);
    AfterFirstPaint(window, [] { throw std::runtime_error("no icon"); });
    ShowAndSettle(window);
    window.repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_GE(journal.count(QStringLiteral("paint")), 2);
}

} // namespace
