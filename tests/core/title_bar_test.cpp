/*
 * Drives TitleBar with synthetic mouse events on the skinned large-screen window. The close and
 * minimise buttons switch between their normal, hover and pressed pictures, and a left click on
 * them calls the toolbar actions. A left press on the drag bar starts a window move, and a
 * throwing action goes to the fatal path. The fixture sizes the form and table as at start-up,
 * draws the skin and counts window moves in place of a real move. Send delivers events straight to
 * a widget, and Shown reads which stored picture a button displays by pixmap cache key.
 */
#include "core/title_bar.h"

#include "core/window_skin.h"
#include "doubles/table_world.h"
#include "protocol/run_time_error.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// The skinned window of a large screen with its title bar, without start-up.
class TitleBarTest : public ::testing::Test {
protected:
    // The size and table placement of a large screen, so DrawSkin lays out the bar as start-up
    // would.
    TitleBarTest()
    {
        w.form.resize(1040, 796);
        w.form.table.Pic1->setGeometry(8, 20, 1024, 768);
        skin.DrawSkin();
        // Replaced by a counter, so a drag bar press starts no real window move.
        titleBar.startWindowMove = [this] { ++moves; };
    }

    // Which picture element 0 of a button shows: 1 normal, 2 hover, 3 pressed.
    static int Shown(std::array<PictureControl*, 4>& button)
    {
        // Returns the first element whose cache key equals element 0's, or 0 when none does.
        const qint64 key = button[0]->picture().cacheKey();
        for (int element = 1; element < 4; ++element) {
            if (button[static_cast<std::size_t>(element)]->picture().cacheKey() == key)
                return element;
        }
        return 0;
    }

    static void Send(QWidget& target, QEvent::Type type, Qt::MouseButton button = Qt::NoButton,
                     QPoint at = QPoint(4, 4))
    {
        // Only a press reports the button as held. A release or a move reports none held, as after
        // a real release or during a plain hover.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&target, &event);
    }

    TableWorld w;
    // Declared after w, which it refers into. Members are built in declaration order, so w must
    // come first.
    TitleBarControls& bar = w.form.titleBar;
    WindowSkin skin{w.form};
    TitleBar titleBar{w.form, w.fatal, w.toolbarActions, w.popups};
    int moves = 0;
};

enum class Over { Close, Minimise, DragBar, Window };

TEST_F(TitleBarTest, ButtonPicturesFollowThePointer)
{
    struct Step {
        const char* what;
        Over over;
        QEvent::Type type;
        Qt::MouseButton button;
        int close;
        int minimise;
        bool normal;
    };
    constexpr auto Move = QEvent::MouseMove;
    constexpr auto Press = QEvent::MouseButtonPress;
    constexpr auto Release = QEvent::MouseButtonRelease;
    // Each step checks both buttons' pictures and the normal flag after one event. The steps run
    // in order, so each starts from the previous step's state.
    const Step steps[] = {
        {"onto close", Over::Close, Move, Qt::NoButton, 2, 1, false},
        {"over close again", Over::Close, Move, Qt::NoButton, 2, 1, false},
        {"press close", Over::Close, Press, Qt::LeftButton, 3, 1, false},
        {"release close", Over::Close, Release, Qt::LeftButton, 2, 1, false},
        {"still over close", Over::Close, Move, Qt::NoButton, 2, 1, false},
        {"onto the drag bar", Over::DragBar, Move, Qt::NoButton, 1, 1, true},
        {"onto minimise", Over::Minimise, Move, Qt::NoButton, 1, 2, false},
        {"right press minimise", Over::Minimise, Press, Qt::RightButton, 1, 3, false},
        {"right release minimise", Over::Minimise, Release, Qt::RightButton, 1, 2, false},
        {"onto the bare window", Over::Window, Move, Qt::NoButton, 1, 1, true},
        {"the bare window again", Over::Window, Move, Qt::NoButton, 1, 1, true},
    };
    EXPECT_EQ(Shown(bar.ImgClose), 1);
    EXPECT_EQ(Shown(bar.ImgMin), 1);
    EXPECT_TRUE(bar.TitleButtonsNormal);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        switch (step.over) {
        case Over::Close:
            Send(*bar.ImgClose[0], step.type, step.button);
            break;
        case Over::Minimise:
            Send(*bar.ImgMin[0], step.type, step.button);
            break;
        case Over::DragBar:
            Send(*bar.LbMove, step.type, step.button);
            break;
        case Over::Window:
            // The left edge of the frame, where no control lies.
            Send(w.form, step.type, step.button, QPoint(3, 400));
            break;
        }
        EXPECT_EQ(Shown(bar.ImgClose), step.close);
        EXPECT_EQ(Shown(bar.ImgMin), step.minimise);
        EXPECT_EQ(bar.TitleButtonsNormal, step.normal);
    }
    // Only the left click on close was a click.
    EXPECT_EQ(w.journal, QStringList{"AnNiu_Click 8"});
}

TEST_F(TitleBarTest, MovesOverTheTableLeaveTheButtonsAlone)
{
    Send(*bar.ImgClose[0], QEvent::MouseMove);
    // Held-button moves over the table reach the window by propagation.
    Send(*w.form.table.Pic1, QEvent::MouseMove, Qt::NoButton, QPoint(100, 100));
    // Close keeps its hover picture, because the move over the table did not count as leaving the
    // button.
    EXPECT_EQ(Shown(bar.ImgClose), 2);
    EXPECT_FALSE(bar.TitleButtonsNormal);
}

TEST_F(TitleBarTest, ClicksGoToTheToolbarsActions)
{
    w.form.show();
    Send(*bar.ImgClose[0], QEvent::MouseButtonPress, Qt::LeftButton);
    // Let go away from the button: no click.
    Send(*bar.ImgClose[0], QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(40, 4));
    // Releasing at x 40, outside the button, gives no click and no minimise.
    EXPECT_TRUE(w.journal.isEmpty());
    EXPECT_FALSE(w.form.isMinimized());

    Send(*bar.ImgMin[0], QEvent::MouseButtonPress, Qt::LeftButton);
    Send(*bar.ImgMin[0], QEvent::MouseButtonRelease, Qt::LeftButton);
    // A left click on minimise reaches the toolbar action and minimises the window.
    EXPECT_EQ(w.journal, QStringList{"AnNiu_Click 4"});
    EXPECT_TRUE(w.form.windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(TitleBarTest, OnlyTheLeftButtonDragsTheWindow)
{
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        // Right and middle press-release pairs neither start a move nor journal anything.
        Send(*bar.LbMove, QEvent::MouseButtonPress, button);
        Send(*bar.LbMove, QEvent::MouseButtonRelease, button);
    }
    EXPECT_EQ(moves, 0);
    EXPECT_TRUE(w.journal.isEmpty());

    Send(*bar.LbMove, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(w.journal, QStringList{"HideForWindowMove"});
    // A left press starts one move, hides the floating windows and shows the move cursor until the
    // next move restores the arrow.
    EXPECT_EQ(bar.LbMove->cursor().shape(), Qt::SizeAllCursor);
    Send(*bar.LbMove, QEvent::MouseMove);
    EXPECT_EQ(bar.LbMove->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(TitleBarTest, AFailingActionTakesTheFatalPathInsteadOfReachingQt)
{
    struct FailingToolbar : ToolbarActions {
        void AnNiu_Click(int16_t) override { throw RunTimeError("toolbar button index out of range"); }
    } failing;
    // Built on the same form, so the close button's click reaches its throwing action. The
    // RunTimeError ends on the fatal path, counted once by w.exit, instead of escaping sendEvent.
    TitleBar failingBar(w.form, w.fatal, failing, w.popups);
    Send(*bar.ImgClose[0], QEvent::MouseButtonPress, Qt::LeftButton);
    Send(*bar.ImgClose[0], QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(w.exit.count(), 1);
}

} // namespace
