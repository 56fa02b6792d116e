#include "ui/controls_on_top.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A field and a line kept on top of a 300×100 parent, side by side.
struct KeptWorld {
    KeptWorld()
    {
        parent.resize(300, 100);
        earlier->setGeometry(0, 0, 300, 100);
        field->setGeometry(20, 20, 100, 30);
        line->setGeometry(150, 20, 100, 30);
        new ControlsOnTop(parent, {field, line});
        parent.show();
    }

    QWidget* At(QPoint point) const { return parent.childAt(point); }
    QWidget* AtField() const { return At(field->geometry().center()); }
    QWidget* AtLine() const { return At(line->geometry().center()); }

    QWidget parent;
    QWidget* earlier = new QWidget(&parent);
    QWidget* field = new QWidget(&parent);
    QWidget* line = new QWidget(&parent);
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

} // namespace
