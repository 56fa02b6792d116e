#include "ui/controls_on_top.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A field and a line kept on top of a 300×100 parent, side by side, and two
// panels, hidden, that may lie above them; the first panel reaches over the
// bottoms of both, the second over the first and the line.
struct KeptWorld {
    KeptWorld()
    {
        parent.resize(300, 100);
        earlier->setGeometry(0, 0, 300, 100);
        field->setGeometry(20, 20, 100, 30);
        line->setGeometry(150, 20, 100, 30);
        panel->setGeometry(100, 40, 100, 60);
        panel->hide();
        second->setGeometry(180, 40, 100, 60);
        second->hide();
        new ControlsOnTop(parent, {field, line}, {panel, second});
        parent.show();
    }

    QWidget* At(QPoint point) const { return parent.childAt(point); }
    QWidget* AtField() const { return At(field->geometry().center()); }
    QWidget* AtLine() const { return At(line->geometry().center()); }

    QWidget parent;
    QWidget* earlier = new QWidget(&parent);
    QWidget* field = new QWidget(&parent);
    QWidget* line = new QWidget(&parent);
    QWidget* panel = new QWidget(&parent);
    QWidget* second = new QWidget(&parent);
};

// A control made after the kept ones, or made before and raised later, is
// drawn and clicked under them where they overlap.
TEST(ControlsOnTop, AControlMadeOrRaisedLaterLiesUnderTheKeptOnes)
{
    KeptWorld w;
    ASSERT_EQ(w.AtField(), w.field);
    ASSERT_EQ(w.AtLine(), w.line);

    auto* later = new QWidget(&w.parent);
    later->setGeometry(0, 0, 300, 100);
    later->show();
    EXPECT_EQ(w.AtField(), w.field);
    EXPECT_EQ(w.AtLine(), w.line);
    EXPECT_EQ(w.At(QPoint(5, 5)), later);

    w.earlier->raise();
    EXPECT_EQ(w.AtField(), w.field);
    EXPECT_EQ(w.AtLine(), w.line);
    EXPECT_EQ(w.At(QPoint(5, 5)), w.earlier);
}

// A panel lies over the kept ones while shown, raised before it shows as a
// page is, and stays there when another control is raised or made; the
// panel shown last is in front of the other. Hidden again, they leave the
// kept ones on top.
TEST(ControlsOnTop, AShownPanelLiesOverTheKeptOnesUntilItHides)
{
    KeptWorld w;
    QWidget* second = w.second;
    const QPoint overField(110, 45);
    const QPoint overLine(160, 45);
    const QPoint overBoth(190, 45);
    ASSERT_EQ(w.At(overField), w.field);

    w.panel->raise();
    w.panel->show();
    EXPECT_EQ(w.At(overField), w.panel);
    EXPECT_EQ(w.At(overLine), w.panel);

    second->raise();
    second->show();
    EXPECT_EQ(w.At(overBoth), second);
    w.earlier->raise();
    auto* later = new QWidget(&w.parent);
    later->setGeometry(0, 0, 300, 100);
    later->show();
    EXPECT_EQ(w.At(overField), w.panel);
    EXPECT_EQ(w.At(overLine), w.panel);
    EXPECT_EQ(w.At(overBoth), second);
    EXPECT_EQ(w.AtField(), w.field);

    w.panel->hide();
    second->hide();
    EXPECT_EQ(w.At(overField), w.field);
    EXPECT_EQ(w.At(overLine), w.line);
}

} // namespace
