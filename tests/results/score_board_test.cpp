/*
 * Exercises the Score board built over a table widget: where its controls stand, the colours of
 * its lists and labels, how ShowOnTable centres it on the table's screen position, and how the
 * close marks and Empty hide it. FillSheet gives all four seats names, sheet lines and final
 * lines, as a realistic load for the close, fit and screenshot tests. Each test gets a freshly
 * built window, table and board from the fixture.
 */
#include "results/score_board.h"

#include "doubles/screenshot.h"
#include "protocol/run_time_error.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Four seats of a won hand, as the settlement writes them.
void FillSheet(Score& board)
{
    const QStringList names = {QStringLiteral("东方不败"), QStringLiteral("西门吹雪"), QStringLiteral("令狐冲"),
                               QStringLiteral("任我行")};
    const QString dashes(30, u'-');
    const std::array<QStringList, 4> sheets = {
        QStringList{QStringLiteral("   初始：1200"), QStringLiteral(" -------------------  "),
                    QStringLiteral("   房间底金： 10"), QStringLiteral("   庄  家"), QStringLiteral("   基本胡：x1   "),
                    QStringLiteral("   清一色：x4   "), QStringLiteral("  5万暗杠：60"), dashes,
                    QStringLiteral("   小计：x4"), QStringLiteral("总分：300金币")},
        QStringList{QStringLiteral("   初始：860"), QStringLiteral(" -------------------  "),
                    QStringLiteral("   房间底金： 10"), QStringLiteral("  5万暗杠：-20"), dashes,
                    QStringLiteral("总分：-100金币")},
        QStringList{QStringLiteral("   初始：2045"), QStringLiteral(" -------------------  "),
                    QStringLiteral("   房间底金： 10"), QStringLiteral("  5万暗杠：-20"), dashes,
                    QStringLiteral("总分：-100金币")},
        QStringList{QStringLiteral("   初始：530"), QStringLiteral(" -------------------  "),
                    QStringLiteral("   房间底金： 10"), QStringLiteral("  5万暗杠：-20"), dashes,
                    QStringLiteral("总分：-100金币")}};
    const QStringList finals = {QStringLiteral("最终分：300金币"), QStringLiteral("最终分：-100金币"),
                                QStringLiteral("最终分：-100金币"), QStringLiteral("最终分：-100金币")};
    // Lists 0 to 3 take each seat's sheet and lists 4 to 7 the matching final line, so seat i's
    // final line sits in list i + 4.
    for (std::size_t i = 0; i < 4; ++i) {
        board.ID[i]->setText(names[qsizetype(i)]);
        board.State[i]->addItems(sheets[i]);
        board.State[i + 4]->addItem(finals[qsizetype(i)]);
    }
    // This turns list 0's text red, because the low byte of a colour value is its red channel.
    board.SetForeColor(0, 0x000000FF);
}

// The table picture at 10, 40 in a main window at 30, 20: at 40, 60 on screen.
QWidget* NewTable(QWidget& window)
{
    window.setGeometry(30, 20, 1024, 768);
    auto* table = new QWidget(&window);
    table->setGeometry(10, 40, 1000, 700);
    return table;
}

class ScoreBoardTest : public testing::Test {
protected:
    // Members initialise in declaration order, so window and table exist before board is built
    // over the table.
    QWidget window;
    QWidget* table = NewTable(window);
    Score board{*table, nullptr};
};

struct PlaceCase {
    const char* control;
    std::function<QWidget*(Score&)> get;
    QRect geometry;
};

TEST_F(ScoreBoardTest, ControlsStandAtTheirDesignPixels)
{
    const PlaceCase cases[] = {
        {"Tou(0)", [](Score& s) { return s.Tou[0]; }, {8, 32, 45, 41}},
        {"Tou(3)", [](Score& s) { return s.Tou[3]; }, {488, 32, 45, 41}},
        // The names take the room right of the portraits.
        {"ID(0)", [](Score& s) { return s.ID[0]; }, {56, 38, 94, 18}},
        {"ID(2)", [](Score& s) { return s.ID[2]; }, {376, 38, 94, 18}},
        {"State(0)", [](Score& s) { return s.State[0]; }, {6, 84, 151, 328}},
        {"State(3)", [](Score& s) { return s.State[3]; }, {485, 84, 149, 328}},
        {"State(4)", [](Score& s) { return s.State[4]; }, {8, 422, 147, 50}},
        {"State(6)", [](Score& s) { return s.State[6]; }, {326, 422, 149, 50}},
        {"Image1(0)", [](Score& s) { return s.Image1[0]; }, {598, 8, 19, 23}},
        {"Image1(1)", [](Score& s) { return s.Image1[1]; }, {618, 8, 23, 21}},
    };
    for (const PlaceCase& place : cases)
        EXPECT_EQ(place.get(board)->geometry(), place.geometry) << place.control;
    EXPECT_EQ(board.size(), QSize(640, 480));
    EXPECT_TRUE(board.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_DOUBLE_EQ(board.windowOpacity(), 200 / 255.0);
}

TEST_F(ScoreBoardTest, ListsShowTheirColours)
{
    for (int i = 0; i < 4; ++i) {
        // By default the sheet lists 0 to 3 hold colour 0, while the final lists 4 to 7 hold
        // 0x000000FF, which shows as pure red text.
        EXPECT_EQ(board.ForeColor(i), 0) << i;
        EXPECT_EQ(board.ForeColor(i + 4), 0x000000FF) << i;
        EXPECT_EQ(board.State[std::size_t(i + 4)]->palette().color(QPalette::Text), QColor(255, 0, 0)) << i;
        EXPECT_EQ(board.State[std::size_t(i)]->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0x80)) << i;
        EXPECT_EQ(board.ID[std::size_t(i)]->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x80)) << i;
    }

    board.SetForeColor(2, 0x00FF8040);

    EXPECT_EQ(board.ForeColor(2), 0x00FF8040);
    // Red sits in the low byte, so 0x00FF8040 becomes red 0x40, green 0x80 and blue 0xFF.
    EXPECT_EQ(board.State[2]->palette().color(QPalette::Text), QColor(0x40, 0x80, 0xFF));
    // Valid list indices run from 0 to 7; 8 and -1 both throw RunTimeError.
    EXPECT_THROW(board.SetForeColor(8, 0), RunTimeError);
    EXPECT_THROW(board.ForeColor(-1), RunTimeError);
}

TEST_F(ScoreBoardTest, NameColourByRelativeSeat)
{
    for (int seat = 0; seat < 4; ++seat)
        board.SetNameColour(seat, Qt::green);
    board.SetNameColour(2, Qt::red);

    EXPECT_EQ(board.ID[1]->palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_EQ(board.ID[2]->palette().color(QPalette::WindowText), QColor(Qt::red));
    // Seats run from 0 to 3; setting seat 2 to red changes only that seat's label, and seat 1
    // stays green.
    EXPECT_THROW(board.SetNameColour(4, Qt::red), RunTimeError);
    EXPECT_THROW(board.SetNameColour(-1, Qt::red), RunTimeError);
}

TEST_F(ScoreBoardTest, CentresOnTheTablePictureOnScreen)
{
    board.move(0, 0);

    board.ShowOnTable();

    // The table is 1000 by 700 at 40, 60 on screen, so centring the 640 by 480 board adds (1000 -
    // 640) / 2 = 180 and (700 - 480) / 2 = 110.
    EXPECT_EQ(board.pos(), QPoint(40 + 180, 60 + 110));
    EXPECT_TRUE(board.isVisible());
}

TEST_F(ScoreBoardTest, EitherCloseMarkHidesTheBoardWithItsContents)
{
    for (int index = 0; index < 2; ++index) {
        FillSheet(board);
        board.ShowOnTable();
        QWidget& mark = *board.Image1[std::size_t(index)];
        // Pressed, then dragged off the mark before the button comes up.
        QTest::mousePress(&mark, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QTest::mouseRelease(&mark, Qt::LeftButton, Qt::NoModifier, QPoint(-10, 3));
        // A release outside the mark cancels the click, so the board stays up.
        EXPECT_TRUE(board.isVisible()) << index;

        QTest::mouseClick(&mark, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));

        EXPECT_FALSE(board.isVisible()) << index;
        // Showing the board again finds the same first line and name, so closing hides it without
        // clearing it.
        board.ShowOnTable();
        EXPECT_EQ(board.State[0]->item(0)->text(), QStringLiteral("   初始：1200")) << index;
        EXPECT_EQ(board.ID[0]->text(), QStringLiteral("东方不败")) << index;
        // Empty clears the lists before the next pass refills them, so each pass starts from one
        // copy of the sheet.
        board.Empty();
    }
}

TEST_F(ScoreBoardTest, EmptyingClearsEverySeatAndHides)
{
    FillSheet(board);
    // A real picture id on one seat makes its reset to NoPicture visible.
    board.Tou[1]->setPicture(QPixmap(), 401);
    board.ShowOnTable();

    board.Empty();

    EXPECT_FALSE(board.isVisible());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(board.Tou[i]->resourceId(), PictureControl::NoPicture) << i;
        EXPECT_EQ(board.ID[i]->text(), QString()) << i;
    }
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(board.State[i]->count(), 0) << i;
}

// The sheet's widest lines are read whole beside the list's scroll bar.
TEST_F(ScoreBoardTest, TheSheetsLinesAndNamesFitTheirBoxes)
{
    FillSheet(board);
    // Twenty extra lines overflow list 1, so that list shows a vertical scroll bar.
    for (int j = 0; j < 20; ++j)
        board.State[1]->addItem(QStringLiteral("   初始：1200"));
    board.ShowOnTable();

    for (std::size_t i = 0; i < 4; ++i) {
        const QListWidget& list = *board.State[i];
        const QFontMetrics metrics(list.font());
        // The room is the list width less the scroll bar's hinted width, used for all four lists
        // whether or not their bar shows.
        const int room = list.width() - list.verticalScrollBar()->sizeHint().width();
        for (int j = 0; j < list.count(); ++j) {
            const QString line = list.item(j)->text();
            EXPECT_LE(metrics.horizontalAdvance(line), room) << i << " " << line.toStdString();
        }
        const QListWidget& final = *board.State[i + 4];
        // Final lists and labels are measured against their full width, with no room kept for a
        // scroll bar.
        EXPECT_LE(QFontMetrics(final.font()).horizontalAdvance(final.item(0)->text()), final.width()) << i;
        const QLabel& name = *board.ID[i];
        EXPECT_LE(QFontMetrics(name.font()).horizontalAdvance(name.text()), name.width()) << i;
    }
}

TEST_F(ScoreBoardTest, Screenshot)
{
    FillSheet(board);
    board.SetNameColour(0, Qt::red);
    for (int seat = 1; seat < 4; ++seat)
        board.SetNameColour(seat, Qt::green);
    PictureIdTables ids;
    InitResourceIds(ids, 1.0f);
    ResourcePictureLoader pictures;
    // Face picture indices per seat; seat 1 gets index 12, whose id the check below expects.
    const int portraits[] = {3, 12, 0, 17};
    for (std::size_t i = 0; i < 4; ++i)
        pictures.LoadGifResource(ids.FacePicIds[std::size_t(portraits[i])], *board.Tou[i]);
    board.ShowOnTable();

    KeepScreenshot(board.grab().toImage(), QStringLiteral("dialog-score-board.png"));
    EXPECT_TRUE(board.isVisible());
    EXPECT_EQ(board.Tou[1]->resourceId(), ids.FacePicIds[12].toInt());
    EXPECT_EQ(board.ID[0]->text(), QStringLiteral("东方不败"));
    // Read through the label's foreground role, where the red set for seat 0 must show.
    EXPECT_EQ(board.ID[0]->palette().color(board.ID[0]->foregroundRole()), QColor(Qt::red));
    EXPECT_EQ(board.State[4]->item(0)->text(), QStringLiteral("最终分：300金币"));
}

} // namespace
