#include "session_world.h"

#include "results/hand_history.h"
#include "results/score_board.h"
#include "ui/picture_control.h"
#include "ui/lazy_widget.h"
#include "ui/picture_resources.h"

#include <QApplication>
#include <QListWidget>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// The windows that start hidden: they wait for their first showing to decode
// pictures and build what only showing them needs, so start-up pays for none.
TEST(HiddenWindows, StartUpLeavesEveryHiddenWindowsPicturesUndecoded)
{
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        s.form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.form));

        int hiddenWindows = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                continue;
            ++hiddenWindows;
            const QString name = window->windowTitle() + u" "_s + QString::fromLatin1(window->metaObject()->className());
            for (const PictureControl* control : window->findChildren<PictureControl*>())
                EXPECT_TRUE(control->pixmap().isNull()) << name.toStdString() << " holds picture "
                                                        << control->resourceId();
        }
        // The score board, the history, the sound settings, the information
        // popup and the notice.
        EXPECT_GE(hiddenWindows, 5);
        EXPECT_FALSE(s.client.scoreBoard().backgroundDecoded());
        EXPECT_FALSE(s.client.history().backgroundDecoded());
        // Nothing is written into the sheets before play: their lists wait.
        for (const LazyWidget<QListWidget>& list : s.client.scoreBoard().State)
            EXPECT_FALSE(list.isMade());
        EXPECT_FALSE(s.client.history().Num.isMade());
        for (const LazyWidget<QListWidget>& list : s.client.history().Grade)
            EXPECT_FALSE(list.isMade());
        EXPECT_TRUE(s.client.information().findChildren<QWidget*>().isEmpty());
    }
}

// Opened, they draw their backgrounds as ever; what was written into them
// while hidden is there.
TEST(HiddenWindows, TheBoardAndTheHistoryDrawTheirBackgroundsWhenFirstOpened)
{
    Session s;
    s.form.show();
    Score& board = s.client.scoreBoard();
    Hero& history = s.client.history();
    board.State[0]->addItem(u"   初始：1200"_s);
    history.Num->addItem(u"1"_s);

    struct Case {
        QWidget& window;
        const char* picture;
        std::function<bool()> decoded;
    };
    const Case cases[] = {
        {board, ":/forms/score_board", [&] { return board.backgroundDecoded(); }},
        {history, ":/forms/history_board", [&] { return history.backgroundDecoded(); }},
    };
    board.ShowOnTable();
    history.ShowOnTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const QImage shot = c.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(c.decoded());
        const QImage background = QImage(QString::fromLatin1(c.picture)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), background.size());
        // The top band between the left edge and the close marks is bare background.
        for (const QPoint at : {QPoint(2, 2), QPoint(300, 4), QPoint(560, 20)})
            EXPECT_EQ(shot.pixel(at), background.pixel(at)) << at.x() << "," << at.y();
    }
    EXPECT_EQ(board.State[0]->item(0)->text(), u"   初始：1200"_s);
    EXPECT_EQ(history.Num->item(0)->text(), u"1"_s);
    // Shown, each holds every list, the unwritten ones too.
    std::vector<const LazyWidget<QListWidget>*> lists{&history.Num};
    for (const auto* group : {&board.State[0], &board.State[4]})
        for (int i = 0; i < 4; ++i)
            lists.push_back(group + i);
    for (const LazyWidget<QListWidget>& grade : history.Grade)
        lists.push_back(&grade);
    for (const LazyWidget<QListWidget>* list : lists) {
        ASSERT_TRUE(list->isMade());
        EXPECT_TRUE((*list)->isVisible());
    }
}

} // namespace
