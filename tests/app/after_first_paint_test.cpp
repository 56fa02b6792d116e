#include "app/after_first_paint.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Notes each paint of the window it watches.
class PaintNotes : public QObject {
public:
    explicit PaintNotes(QStringList& journal)
        : m_journal(journal)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_journal << QStringLiteral("paint");
        return false;
    }

private:
    QStringList& m_journal;
};

void ProcessEventsFor(int ms)
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// What waits for the first frame runs once, after the window has painted it:
// not while the window is built, not when it is shown, not at later paints.
TEST(AfterFirstPaint, TheWorkRunsOnceAfterTheFirstFrameIsPainted)
{
    QStringList journal;
    QWidget window;
    window.resize(200, 100);
    PaintNotes notes(journal);
    AfterFirstPaint(window, [&journal] { journal << QStringLiteral("work"); });
    window.installEventFilter(&notes);

    ProcessEventsFor(50);
    EXPECT_TRUE(journal.isEmpty()) << "nothing before the window is shown";
    window.show();
    EXPECT_TRUE(journal.isEmpty()) << "showing is not painting";
    ProcessEventsFor(200);
    ASSERT_GE(journal.size(), 2) << journal.join(' ').toStdString();
    EXPECT_EQ(journal.first(), QStringLiteral("paint"));
    EXPECT_EQ(journal.count(QStringLiteral("work")), 1);

    window.repaint();
    window.update();
    ProcessEventsFor(100);
    EXPECT_EQ(journal.count(QStringLiteral("work")), 1) << journal.join(' ').toStdString();
}

} // namespace
