/*
 * Widget tests for Hero, which shows a number list beside four grade lists that it keeps on the
 * same row, with portraits, names, totals and two close marks. The fixture puts a table widget
 * inside a window and builds a Score board, a HandRecordFile writing into a temporary folder, and
 * the Hero, all on that table. AddHands fills the lists the way a settlement does. StoreHands
 * saves one record per hand, so a double-click can be traced to the hand it loads. Mouse events go
 * straight to the list viewports, so selection, double-click and scrolling are checked without an
 * event loop.
 */
#include "results/hand_history.h"

#include "doubles/picture_doubles.h"
#include "doubles/screenshot.h"
#include "results/hand_record_file.h"
#include "results/score_board.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Thirty rows are more than the lists show at once, so the scroll bars have room to move.
constexpr int Hands = 30;

void MouseOnRow(QListWidget& list, int row, QEvent::Type type)
{
    // A negative row aims just inside the viewport's bottom-left corner; otherwise the point is
    // the centre of that row's item.
    const QPointF at = row < 0 ? QPointF(list.viewport()->rect().bottomLeft()) + QPointF(5, -2)
                               : QPointF(list.visualItemRect(list.item(row)).center());
    // A release reports no button held; a press or double-click reports the left one.
    QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // Sent directly and synchronously to the viewport, the widget that takes a list's mouse input.
    QCoreApplication::sendEvent(list.viewport(), &event);
}

void ClickRow(QListWidget& list, int row)
{
    MouseOnRow(list, row, QEvent::MouseButtonPress);
    MouseOnRow(list, row, QEvent::MouseButtonRelease);
}

void DoubleClickRow(QListWidget& list, int row)
{
    // Press, release, double-click, release is the order Qt delivers for a double click.
    ClickRow(list, row);
    MouseOnRow(list, row, QEvent::MouseButtonDblClick);
    MouseOnRow(list, row, QEvent::MouseButtonRelease);
}

int SelectedRow(const QListWidget& list)
{
    const QList<QListWidgetItem*> selected = list.selectedItems();
    // -1 means no row is selected.
    return selected.isEmpty() ? -1 : list.row(selected.first());
}

// The row shown at the top of the list.
int TopRow(const QListWidget& list)
{
    return list.row(list.itemAt(list.viewport()->rect().topLeft() + QPoint(2, 2)));
}

QWidget* NewTable(QWidget& window)
{
    // The table's top-left lands at 30 + 10, 20 + 40 = (40, 60). The board's expected position
    // later builds on those numbers.
    window.setGeometry(30, 20, 1024, 768);
    auto* table = new QWidget(&window);
    table->setGeometry(10, 40, 1000, 700);
    return table;
}

class HandHistoryTest : public testing::Test {
protected:
    HandHistoryTest() { InitResourceIds(ids, 1.0f); }

    // The history rows of hands 1..count, as the settlement writes them.
    void AddHands(int count)
    {
        for (int hand = 1; hand <= count; ++hand) {
            // leftJustified(12) pads the number with blanks to 12 characters, so "1" becomes "1"
            // and eleven blanks.
            hero.Num->addItem(QString::number(hand).leftJustified(12));
            for (std::size_t seat = 0; seat < 4; ++seat) {
                // The seat matching hand % 4 wins 300 and the rest lose 100; hand 5 makes seat 1
                // the winner.
                const int result = seat == std::size_t(hand % 4) ? 300 : -100;
                hero.Grade[seat]->addItem(QString::number(result).leftJustified(9) + QStringLiteral("金币"));
            }
        }
    }

    // Hands 1..count stored, each with its number in the first line.
    void StoreHands(int count)
    {
        for (int hand = 1; hand <= count; ++hand) {
            // Each saved record carries its hand number in the board's first list. The final
            // "shown" marks the board as not loaded from any record.
            board.State[0]->clear();
            board.State[0]->addItem(QStringLiteral("hand %1").arg(hand));
            records.SaveHandRecord(int16_t(hand));
        }
        board.State[0]->clear();
        board.State[0]->addItem(QStringLiteral("shown"));
    }

    std::vector<QListWidget*> Lists() const
    {
        return {hero.Num, hero.Grade[0], hero.Grade[1], hero.Grade[2], hero.Grade[3]};
    }

    // Members initialise in this order, so the folder exists before records takes a path in it.
    // The table and board exist before records and hero take references to them.
    QTemporaryDir dir;
    QWidget window;
    QWidget* table = NewTable(window);
    Score board{*table, nullptr};
    std::array<ScoreSeat, 4> seats;
    RecordingPictureLoader pictures;
    PictureIdTables ids;
    HandRecordFile records{dir.filePath(QStringLiteral("info.cb")), board, seats, pictures, ids};
    Hero hero{*table, board, records, nullptr};
};

struct PlaceCase {
    const char* control;
    std::function<QWidget*(Hero&)> get;
    QRect geometry;
};

TEST_F(HandHistoryTest, ControlsStandAtTheirDesignPixels)
{
    const PlaceCase cases[] = {
        {"Label1", [](Hero& h) { return h.Label1; }, {16, 30, 90, 18}},
        {"Tou(0)", [](Hero& h) { return h.Tou[0]; }, {136, 24, 41, 41}},
        {"Tou(3)", [](Hero& h) { return h.Tou[3]; }, {528, 24, 41, 41}},
        // The names take the room up to the next portrait.
        {"ID(0)", [](Hero& h) { return h.ID[0]; }, {176, 30, 80, 18}},
        {"ID(3)", [](Hero& h) { return h.ID[3]; }, {568, 30, 80, 18}},
        {"Num", [](Hero& h) { return h.Num; }, {8, 74, 121, 316}},
        {"Grade(0)", [](Hero& h) { return h.Grade[0]; }, {134, 74, 123, 314}},
        {"Grade(1)", [](Hero& h) { return h.Grade[1]; }, {260, 74, 125, 315}},
        {"Grade(2)", [](Hero& h) { return h.Grade[2]; }, {394, 74, 127, 314}},
        {"Grade(3)", [](Hero& h) { return h.Grade[3]; }, {526, 74, 123, 314}},
        {"Label2", [](Hero& h) { return h.Label2; }, {32, 408, 97, 25}},
        {"sumScore(1)", [](Hero& h) { return h.sumScore[1]; }, {272, 408, 113, 25}},
        {"Image1(0)", [](Hero& h) { return h.Image1[0]; }, {608, 8, 17, 17}},
        {"Image1(1)", [](Hero& h) { return h.Image1[1]; }, {628, 8, 21, 17}},
    };
    for (const PlaceCase& place : cases)
        EXPECT_EQ(place.get(hero)->geometry(), place.geometry) << place.control;
    // The dialog's size is fixed at 655 × 454.
    EXPECT_EQ(hero.size(), QSize(655, 454));
    EXPECT_EQ(hero.Label1->text(), QStringLiteral("点击查看明细"));
    EXPECT_EQ(hero.Label2->text(), QStringLiteral("输赢总分："));
    EXPECT_EQ(hero.Label2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(hero.Num->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0x80));
    EXPECT_DOUBLE_EQ(hero.windowOpacity(), 200 / 255.0);
}

TEST_F(HandHistoryTest, AMouseDownOnAGradeRowSelectsThatRowEverywhere)
{
    AddHands(5);
    hero.ShowOnTable();

    // A press alone, with no release, is enough to move every list to row 3.
    MouseOnRow(*hero.Grade[2], 3, QEvent::MouseButtonPress);

    for (QListWidget* list : Lists())
        EXPECT_EQ(SelectedRow(*list), 3);
}

TEST_F(HandHistoryTest, AMouseDownOnANumberRowSelectsThatRowInEveryGrade)
{
    AddHands(5);
    hero.ShowOnTable();
    // Row 4 is selected first so the press on Num must replace an existing selection.
    ClickRow(*hero.Grade[0], 4);

    MouseOnRow(*hero.Num, 1, QEvent::MouseButtonPress);

    for (QListWidget* list : Lists())
        EXPECT_EQ(SelectedRow(*list), 1);
}

// Row r belongs to hand r + 1, whichever list is double-clicked.
TEST_F(HandHistoryTest, ADoubleClickOnTheThirdRowShowsHandThree)
{
    AddHands(5);
    StoreHands(5);
    hero.ShowOnTable();
    for (QListWidget* list : Lists()) {
        // The board is hidden and its first line reset before each list, so every double-click
        // must load hand 3 and show the board again.
        board.hide();
        board.State[0]->item(0)->setText(QStringLiteral("shown"));

        DoubleClickRow(*list, 2);

        EXPECT_EQ(board.State[0]->item(0)->text(), QStringLiteral("hand 3"));
        EXPECT_TRUE(board.isVisible());
    }
}

TEST_F(HandHistoryTest, ADoubleClickWithoutSelectionBringsUpTheBoardAsItIs)
{
    AddHands(5);
    StoreHands(5);
    board.move(0, 0);
    hero.ShowOnTable();

    // With nothing selected, the double-click loads no hand and only brings the board up above the
    // dialog, frameless.
    hero.Grade_DblClick(1);

    EXPECT_EQ(board.State[0]->item(0)->text(), QStringLiteral("shown"));
    EXPECT_TRUE(board.isVisible());
    EXPECT_TRUE(board.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(board.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The table's (40, 60) plus an offset of (180, 110).
    EXPECT_EQ(board.pos(), QPoint(40 + 180, 60 + 110));
}

// Hand numbers and results stay side by side however many hands came before
// the history was first opened.
TEST_F(HandHistoryTest, TheFirstOpeningAfterManyHandsShowsEveryListFromTheSameRow)
{
    AddHands(Hands);

    hero.ShowOnTable();
    // Lets pending layout and scroll updates run before the top rows are read.
    QCoreApplication::processEvents();

    for (QListWidget* list : Lists()) {
        EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(TopRow(*list), 0);
    }

    // Later showings leave the lists where they are.
    hero.hide();
    // A scroll set while hidden must survive the next ShowOnTable, so only the first opening
    // resets the lists.
    hero.Grade[1]->verticalScrollBar()->setValue(2);
    hero.ShowOnTable();
    EXPECT_EQ(hero.Grade[1]->verticalScrollBar()->value(), 2);
}

TEST_F(HandHistoryTest, HidingAndShowingKeepsScrollPositionsAndSelections)
{
    AddHands(Hands);
    hero.ShowOnTable();
    hero.Num->verticalScrollBar()->setValue(5);
    hero.Grade[3]->verticalScrollBar()->setValue(7);
    ClickRow(*hero.Num, 10);

    // Closing through the first mark, then reopening, must leave the scroll values and the row 10
    // selection untouched.
    hero.Image1_Click(0);
    EXPECT_FALSE(hero.isVisible());
    hero.ShowOnTable();

    EXPECT_EQ(hero.Num->verticalScrollBar()->value(), 5);
    EXPECT_EQ(hero.Grade[3]->verticalScrollBar()->value(), 7);
    for (QListWidget* list : Lists())
        EXPECT_EQ(SelectedRow(*list), 10);
}

TEST_F(HandHistoryTest, EitherCloseMarkHidesTheHistory)
{
    AddHands(3);
    for (QWidget* mark : hero.Image1) {
        hero.ShowOnTable();
        // Pressed, then dragged off the mark before the button comes up.
        QTest::mousePress(mark, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // The release is 10 pixels below the mark, so it is not a click and the dialog stays open.
        QTest::mouseRelease(mark, Qt::LeftButton, Qt::NoModifier, QPoint(3, mark->height() + 10));
        EXPECT_TRUE(hero.isVisible());

        QTest::mouseClick(mark, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));

        EXPECT_FALSE(hero.isVisible());
        // Closing hides the dialog without removing any rows.
        EXPECT_EQ(hero.Num->count(), 3);
    }
}

TEST_F(HandHistoryTest, EmptyingClearsTheHistoryAndHides)
{
    AddHands(3);
    hero.ID[0]->setText(QStringLiteral("东方不败"));
    // 194 becomes the portrait's resource id, which Empty must clear.
    hero.Tou[0]->setPicture(QPixmap(), 194);
    hero.sumScore[0]->setText(QStringLiteral("300金币"));
    hero.ShowOnTable();

    hero.Empty();

    EXPECT_FALSE(hero.isVisible());
    EXPECT_EQ(hero.Num->count(), 0);
    for (std::size_t seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(hero.Grade[seat]->count(), 0) << seat;
        EXPECT_EQ(hero.ID[seat]->text(), QString()) << seat;
        EXPECT_EQ(hero.sumScore[seat]->text(), QString()) << seat;
        EXPECT_EQ(hero.Tou[seat]->resourceId(), PictureControl::NoPicture) << seat;
    }
    // Empty leaves the fixed caption in place.
    EXPECT_EQ(hero.Label1->text(), QStringLiteral("点击查看明细"));
}

TEST_F(HandHistoryTest, Screenshot)
{
    const QStringList names = {QStringLiteral("东方不败"), QStringLiteral("西门吹雪"), QStringLiteral("令狐冲"),
                               QStringLiteral("任我行")};
    const QStringList totals = {QStringLiteral("2300金币"), QStringLiteral("-500金币"), QStringLiteral("-900金币"),
                                QStringLiteral("-900金币")};
    ResourcePictureLoader portraits;
    const int faces[] = {3, 12, 0, 17};
    for (std::size_t seat = 0; seat < 4; ++seat) {
        hero.ID[seat]->setText(names[qsizetype(seat)]);
        hero.sumScore[seat]->setText(totals[qsizetype(seat)]);
        // Each seat's face index picks its entry in FacePicIds; seat 1 gets index 12, checked
        // below.
        portraits.LoadGifResource(ids.FacePicIds[std::size_t(faces[seat])], *hero.Tou[seat]);
    }
    AddHands(8);
    hero.ShowOnTable();
    ClickRow(*hero.Num, 2);

    // The grabbed image goes to KeepScreenshot under the given file name; the expectations that
    // follow confirm the dialog was filled as set up.
    KeepScreenshot(hero.grab().toImage(), QStringLiteral("dialog-hand-history.png"));
    EXPECT_TRUE(hero.isVisible());
    EXPECT_EQ(hero.Tou[1]->resourceId(), ids.FacePicIds[12].toInt());
    EXPECT_EQ(hero.ID[2]->text(), names[2]);
    EXPECT_EQ(hero.sumScore[1]->text(), totals[1]);
    EXPECT_EQ(hero.Num->count(), 8);
    EXPECT_EQ(SelectedRow(*hero.Num), 2);
}

} // namespace
