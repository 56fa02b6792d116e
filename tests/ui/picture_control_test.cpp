#include "ui/picture_control.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QPoint Inside(10, 10);
const QPoint Outside(-20, 60);

// A picture button acts as a click does: the left button goes down on it and
// comes up over it. Dragged off before the release, nothing happened.
TEST(PictureControl, AClickIsTheLeftButtonDownAndUpOverTheControl)
{
    enum Step { Press, Release, ReleaseOutside, Hide, Show };
    const struct {
        const char* what;
        Qt::MouseButton button;
        std::vector<Step> steps;
        int clicks;
    } cases[] = {
        {"down and up", Qt::LeftButton, {Press, Release}, 1},
        {"only down", Qt::LeftButton, {Press}, 0},
        {"dragged off", Qt::LeftButton, {Press, ReleaseOutside}, 0},
        {"up without a press", Qt::LeftButton, {Release}, 0},
        {"hidden while held", Qt::LeftButton, {Press, Hide, Show, Release}, 0},
        {"right button", Qt::RightButton, {Press, Release}, 0},
        {"twice", Qt::LeftButton, {Press, Release, Press, Release}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(200, 200);
        auto* control = new PictureControl(&window);
        control->setGeometry(50, 50, 40, 30);
        window.show();
        QSignalSpy clicks(control, &PictureControl::clicked);
        QSignalSpy presses(control, &PictureControl::mousePressed);

        for (Step step : c.steps) {
            switch (step) {
            case Press:
                QTest::mousePress(control, c.button, Qt::NoModifier, Inside);
                break;
            case Release:
                QTest::mouseRelease(control, c.button, Qt::NoModifier, Inside);
                break;
            case ReleaseOutside:
                QTest::mouseRelease(control, c.button, Qt::NoModifier, Outside);
                break;
            case Hide:
                control->hide();
                break;
            case Show:
                control->show();
                break;
            }
        }

        EXPECT_EQ(clicks.count(), c.clicks);
        // The press itself is still told at once, for the controls that act on it.
        EXPECT_EQ(presses.count(), std::count(c.steps.begin(), c.steps.end(), Press));
    }
}

// A press on a control lying on this one is that control's own, even when
// that control lets it through: this one reports neither the press nor the
// release, nor a click.
TEST(PictureControl, APressHandedOnByAControlOnItIsNotItsOwn)
{
    QWidget window;
    window.resize(300, 200);
    auto* table = new PictureControl(&window);
    table->setGeometry(0, 0, 300, 200);
    auto* digits = new QLabel(table);
    digits->setGeometry(100, 100, 30, 20);
    window.show();
    QSignalSpy presses(table, &PictureControl::mousePressed);
    QSignalSpy releases(table, &PictureControl::mouseReleased);
    QSignalSpy clicks(table, &PictureControl::clicked);

    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        QTest::mouseClick(digits, button, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(presses.count(), 0);
    EXPECT_EQ(releases.count(), 0);
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(table, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(presses.count(), 1);
    EXPECT_EQ(releases.count(), 1);
}

} // namespace
