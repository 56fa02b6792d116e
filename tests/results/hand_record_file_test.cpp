/*
 * Checks HandRecordFile, which writes a Score board into a "juNum:N" section of an INI file and
 * reads it back. A section holds four seat names and portrait indexes, the eight lists line by
 * line, and the colours of the first four lists. The fixture gives each seat a name and portrait
 * index, a RecordingPictureLoader that logs each portrait resource id asked for, and Stored and
 * Store helpers that read or plant raw keys through classIniFile. Because Store writes keys
 * directly, the tests can build damaged or partial sections and check what loading keeps, skips or
 * stops at.
 */
#include "results/hand_record_file.h"

#include "doubles/picture_doubles.h"
#include "protocol/ini_file.h"
#include "results/score_board.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Colours are stored as 0x00BBGGRR integers, so Red, Green and Blue are written as 255, 65280 and
// 16711680.
constexpr int32_t Black = 0;
constexpr int32_t Red = 0x000000FF;
constexpr int32_t Green = 0x0000FF00;
constexpr int32_t Blue = 0x00FF0000;
const QColor NameRed(255, 0, 0);

void SetLines(QListWidget& list, const QStringList& lines)
{
    list.clear();
    list.addItems(lines);
}

QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int j = 0; j < list.count(); ++j)
        lines << list.item(j)->text();
    return lines;
}

class HandRecordFileTest : public testing::Test {
protected:
    HandRecordFileTest()
    {
        InitResourceIds(ids, 1.0f);
        seats[0] = {QStringLiteral("东方不败"), QStringLiteral("3")};
        seats[1] = {QStringLiteral("西门吹雪"), QStringLiteral("12")};
        seats[2] = {QStringLiteral("南宫"), QStringLiteral("0")};
        seats[3] = {QStringLiteral("北冥"), QStringLiteral("19")};
    }

    // A drawn hand's board: the line and the final result for every seat,
    // the colours of a settlement.
    void FillBoard(const QString& line = QStringLiteral("      黄  庄"))
    {
        for (std::size_t i = 0; i < 4; ++i) {
            // State[0..3] hold the hand's lines and State[4..7] the final results, one of each per
            // seat.
            SetLines(*board.State[i], {line});
            SetLines(*board.State[i + 4], {QStringLiteral("最终分：0金币")});
        }
        // Only the first four lists get a colour; the result lists are never given one.
        board.SetForeColor(0, Red);
        board.SetForeColor(1, Green);
        board.SetForeColor(2, Blue);
        board.SetForeColor(3, Black);
    }

    QColor NameColour(int seat) const
    {
        return board.ID[std::size_t(seat)]->palette().color(QPalette::WindowText);
    }

    QString Stored(const QString& section, const QString& key) const
    {
        classIniFile ini;
        ini.setINIFileName(path);
        return ini.GetIniKey(section, key);
    }

    void Store(const QString& section, const QString& key, const QString& value)
    {
        classIniFile ini;
        ini.setINIFileName(path);
        ini.WriteIniKey(section, key, value);
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("info.cb"));
    QWidget table;
    Score board{table, nullptr};
    std::array<ScoreSeat, 4> seats;
    RecordingPictureLoader pictures;
    PictureIdTables ids;
    HandRecordFile records{path, board, seats, pictures, ids};
};

TEST_F(HandRecordFileTest, SavesTheBoardUnderTheHandsSectionInKeyOrder)
{
    FillBoard();
    QStringList sheet;
    for (int j = 0; j < 12; ++j)
        sheet << QStringLiteral("   line %1").arg(j);
    SetLines(*board.State[2], sheet);
    SetLines(*board.State[7], {QStringLiteral("最终分：-300金币")});

    records.SaveHandRecord(3);

    // Keys: "count( i )" is list i's length, "count( i )( j )" is its line j, and "count( i )
    // ForeColor" is its colour.
    const QString section = QStringLiteral("juNum:3");
    EXPECT_EQ(Stored(section, QStringLiteral("name( 0 )")), QStringLiteral("东方不败"));
    EXPECT_EQ(Stored(section, QStringLiteral("name( 3 )")), QStringLiteral("北冥"));
    EXPECT_EQ(Stored(section, QStringLiteral("PicIndex( 1 )")), QStringLiteral("12"));
    EXPECT_EQ(Stored(section, QStringLiteral("PicIndex( 3 )")), QStringLiteral("19"));
    EXPECT_EQ(Stored(section, QStringLiteral("count( 0 )")), QStringLiteral("1"));
    // The stored line comes back without its leading blanks, but the blanks inside it are kept.
    EXPECT_EQ(Stored(section, QStringLiteral("count( 0 )( 0 )")), QStringLiteral("黄  庄"));
    EXPECT_EQ(Stored(section, QStringLiteral("count( 2 )")), QStringLiteral("12"));
    EXPECT_EQ(Stored(section, QStringLiteral("count( 2 )( 11 )")), QStringLiteral("line 11"));
    EXPECT_EQ(Stored(section, QStringLiteral("count( 7 )")), QStringLiteral("1"));
    EXPECT_EQ(Stored(section, QStringLiteral("count( 7 )( 0 )")), QStringLiteral("最终分：-300金币"));
    EXPECT_EQ(Stored(section, QStringLiteral("count( 0 ) ForeColor")), QStringLiteral("255"));
    EXPECT_EQ(Stored(section, QStringLiteral("count( 1 ) ForeColor")), QStringLiteral("65280"));
    EXPECT_EQ(Stored(section, QStringLiteral("count( 2 ) ForeColor")), QStringLiteral("16711680"));
    EXPECT_EQ(Stored(section, QStringLiteral("count( 3 ) ForeColor")), QStringLiteral("0"));
    // The final-result lists have no stored colour.
    EXPECT_EQ(Stored(section, QStringLiteral("count( 4 ) ForeColor")), QString());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are read as Latin-1 only to find the ASCII key names and compare their
    // positions.
    const QString raw = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(raw.contains(QStringLiteral("[juNum:3]")));
    EXPECT_TRUE(raw.contains(QStringLiteral("count( 2 )( 11 )=")));
    // The order is seat names and portraits first, then each list's count and lines in list order,
    // then the colours last.
    const char* const order[] = {"[juNum:3]", "name( 0 )=", "PicIndex( 0 )=", "name( 3 )=", "PicIndex( 3 )=",
                                 "count( 0 )=", "count( 0 )( 0 )=", "count( 1 )=", "count( 2 )( 11 )=",
                                 "count( 7 )=", "count( 7 )( 0 )=", "count( 0 ) ForeColor=",
                                 "count( 3 ) ForeColor="};
    // Starting at -1 lets the first key be found anywhere; a missing key's -1 fails the
    // comparison.
    qsizetype previous = -1;
    for (const char* key : order) {
        const qsizetype at = raw.indexOf(QString::fromLatin1(key));
        EXPECT_GT(at, previous) << key;
        previous = at;
    }
}

TEST_F(HandRecordFileTest, LoadingPutsTheStoredHandBackRedNamedAndColoured)
{
    FillBoard();
    SetLines(*board.State[1], {QStringLiteral("   初始：1200"), QStringLiteral(" -------------------  "),
                               QStringLiteral("   房间底金： 10")});
    records.SaveHandRecord(1);
    // The board is emptied and seat 0's colours changed, so everything checked below must come
    // from the load.
    board.Empty();
    board.SetForeColor(0, Black);
    board.SetNameColour(0, Qt::green);

    records.LoadHandRecord(1);

    EXPECT_EQ(board.ID[0]->text(), QStringLiteral("东方不败"));
    EXPECT_EQ(board.ID[1]->text(), QStringLiteral("西门吹雪"));
    for (int seat = 0; seat < 4; ++seat)
        EXPECT_EQ(NameColour(seat), NameRed) << seat;
    // Portraits 3, 12, 0 and 19: 191..200 the male ones, 401..410 the female.
    EXPECT_EQ(pictures.loads, (std::vector<int>{194, 403, 191, 410}));
    // Portrait 12 asks for resource 403, the third of the second group.
    EXPECT_EQ(board.Tou[1]->resourceId(), 403);
    EXPECT_EQ(Lines(*board.State[0]), QStringList{QStringLiteral("黄  庄")});
    // The file keeps no blanks around a value.
    EXPECT_EQ(Lines(*board.State[1]), (QStringList{QStringLiteral("初始：1200"), QStringLiteral("-------------------"),
                                                  QStringLiteral("房间底金： 10")}));
    EXPECT_EQ(Lines(*board.State[6]), QStringList{QStringLiteral("最终分：0金币")});
    EXPECT_EQ(board.ForeColor(0), Red);
    EXPECT_EQ(board.ForeColor(1), Green);
    EXPECT_EQ(board.ForeColor(2), Blue);
    EXPECT_EQ(board.ForeColor(3), Black);
    // The stored 65280 comes back as pure green text.
    EXPECT_EQ(board.State[1]->palette().color(QPalette::Text), QColor(0, 255, 0));
    // Loading fills the board but leaves showing it to the caller.
    EXPECT_FALSE(board.isVisible());
}

TEST_F(HandRecordFileTest, HandZeroLoadsNothing)
{
    FillBoard();
    // Hand 0 is saved like any other, yet loading it changes no list, name, colour or portrait.
    records.SaveHandRecord(0);
    SetLines(*board.State[0], {QStringLiteral("kept")});
    board.ID[0]->setText(QStringLiteral("玩家0"));

    records.LoadHandRecord(0);

    EXPECT_EQ(Lines(*board.State[0]), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(board.ID[0]->text(), QStringLiteral("玩家0"));
    EXPECT_EQ(board.ForeColor(0), Red);
    EXPECT_TRUE(pictures.loads.empty());
}

TEST_F(HandRecordFileTest, AHandWithoutSectionEmptiesTheNamesAndKeepsTheLines)
{
    FillBoard();
    records.SaveHandRecord(1);
    board.Tou[2]->setPicture(QPixmap(), 7);

    // Hand 2 was never saved: names are cleared but stay red, the four colours fall back to black,
    // lines are untouched and no portrait is loaded.
    records.LoadHandRecord(2);

    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(board.ID[std::size_t(seat)]->text(), QString()) << seat;
        EXPECT_EQ(NameColour(seat), NameRed) << seat;
        EXPECT_EQ(board.ForeColor(seat), Black) << seat;
        EXPECT_EQ(board.ForeColor(seat + 4), Red) << seat;
        EXPECT_EQ(Lines(*board.State[std::size_t(seat)]), QStringList{QStringLiteral("      黄  庄")}) << seat;
    }
    EXPECT_EQ(board.Tou[2]->resourceId(), 7);
    EXPECT_TRUE(pictures.loads.empty());
}

struct ResizeCase {
    int linesBefore;
    QStringList stored;
    QStringList loaded;
};

class StoredListLength : public HandRecordFileTest, public testing::WithParamInterface<ResizeCase> {};

TEST_P(StoredListLength, BringsTheListToTheStoredLength)
{
    SetLines(*board.State[0], GetParam().stored);
    records.SaveHandRecord(4);
    // The list is set to a different length before loading, so growing and shrinking to the stored
    // count are both exercised.
    SetLines(*board.State[0], QStringList(GetParam().linesBefore, QStringLiteral("old")));

    records.LoadHandRecord(4);

    EXPECT_EQ(Lines(*board.State[0]), GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredListLength,
    testing::Values(ResizeCase{5, {"a", "b", "c"}, {"a", "b", "c"}}, ResizeCase{1, {"a", "b", "c"}, {"a", "b", "c"}},
                    ResizeCase{0, {"a", "b", "c"}, {"a", "b", "c"}}, ResizeCase{3, {}, {}},
                    // Blank lines come back as one blank; blanks around a line are lost.
                    ResizeCase{2, {"", "   ", "x"}, {" ", " ", "x"}},
                    ResizeCase{1, {"      黄  庄"}, {"黄  庄"}},
                    ResizeCase{0, {" -------------------  ", "------------------------------"},
                               {"-------------------", "------------------------------"}}));

// No "count( 3 )" is stored. Lists 0 to 2 load, lists 3 to 7 stay old even though lists 4 to 7 are
// stored, and every colour ends black even though 255 is stored.
TEST_F(HandRecordFileTest, AMissingCountEndsTheLoadingBeforeTheColours)
{
    const QString section = QStringLiteral("juNum:5");
    for (int i = 0; i < 3; ++i) {
        Store(section, QStringLiteral("count( %1 )").arg(i), QStringLiteral("1"));
        Store(section, QStringLiteral("count( %1 )( 0 )").arg(i), QStringLiteral("stored %1").arg(i));
    }
    for (int i = 4; i < 8; ++i) {
        Store(section, QStringLiteral("count( %1 )").arg(i), QStringLiteral("1"));
        Store(section, QStringLiteral("count( %1 )( 0 )").arg(i), QStringLiteral("stored %1").arg(i));
    }
    for (int i = 0; i < 4; ++i)
        Store(section, QStringLiteral("count( %1 ) ForeColor").arg(i), QStringLiteral("255"));
    for (std::size_t i = 0; i < 8; ++i)
        SetLines(*board.State[i], {QStringLiteral("old %1").arg(i)});
    board.SetForeColor(1, Green);

    records.LoadHandRecord(5);

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Lines(*board.State[std::size_t(i)]), QStringList{QStringLiteral("stored %1").arg(i)}) << i;
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(Lines(*board.State[std::size_t(i)]), QStringList{QStringLiteral("old %1").arg(i)}) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(board.ForeColor(i), Black) << i;
}

TEST_F(HandRecordFileTest, SavingAHandAgainWithShorterListsShowsOnlyTheSecondSheet)
{
    SetLines(*board.State[0], {"1", "2", "3", "4", "5"});
    SetLines(*board.State[4], {"first"});
    records.SaveHandRecord(2);
    // The second save shortens list 0 to two lines and empties list 4 over the same section.
    SetLines(*board.State[0], {"a", "b"});
    SetLines(*board.State[4], {});
    records.SaveHandRecord(2);
    SetLines(*board.State[0], {});
    SetLines(*board.State[4], {"x"});

    records.LoadHandRecord(2);

    EXPECT_EQ(Lines(*board.State[0]), (QStringList{"a", "b"}));
    EXPECT_EQ(Lines(*board.State[4]), QStringList{});
    // The longer first sheet's line keys stay in the file, unread.
    EXPECT_EQ(Stored(QStringLiteral("juNum:2"), QStringLiteral("count( 0 )( 4 )")), QStringLiteral("5"));
}

struct DamagedValueCase {
    const char* key;
    const char* value;
};

class DamagedValue : public HandRecordFileTest, public testing::WithParamInterface<DamagedValueCase> {};

// A value the file should not hold is passed over; the rest of the hand loads.
TEST_P(DamagedValue, IsPassedOver)
{
    FillBoard(QStringLiteral("stored"));
    board.SetForeColor(1, Red);
    records.SaveHandRecord(6);
    Store(QStringLiteral("juNum:6"), QString::fromLatin1(GetParam().key), QString::fromLatin1(GetParam().value));
    for (std::size_t i = 0; i < 4; ++i)
        SetLines(*board.State[i], {QStringLiteral("old")});
    board.Tou[0]->setPicture(QPixmap(), 7);

    records.LoadHandRecord(6);

    // Only the damaged value's target keeps its earlier state; every other list, the portrait and
    // the colours still load.
    const bool countDamaged = QByteArray(GetParam().key) == "count( 0 )";
    EXPECT_EQ(Lines(*board.State[0]), QStringList{countDamaged ? QStringLiteral("old") : QStringLiteral("stored")});
    EXPECT_EQ(Lines(*board.State[3]), QStringList{QStringLiteral("stored")});
    const bool portraitDamaged = QByteArray(GetParam().key) == "PicIndex( 0 )";
    // 194 is portrait 3's resource; a damaged index leaves the picture set before loading, id 7.
    EXPECT_EQ(board.Tou[0]->resourceId(), portraitDamaged ? 7 : 194);
    const bool colourDamaged = QByteArray(GetParam().key) == "count( 1 ) ForeColor";
    // A refused colour leaves list 1 black, not the red that was saved.
    EXPECT_EQ(board.ForeColor(1), colourDamaged ? Black : Red);
}

// Counts that are not numbers, negative, or too large; a portrait index beyond the tables or not a
// number; and colours that are text or out of range.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedValue,
                         testing::Values(DamagedValueCase{"count( 0 )", "many"},
                                         DamagedValueCase{"count( 0 )", "-1"},
                                         DamagedValueCase{"count( 0 )", "100000"},
                                         DamagedValueCase{"PicIndex( 0 )", "25"},
                                         DamagedValueCase{"PicIndex( 0 )", "w3"},
                                         DamagedValueCase{"count( 1 ) ForeColor", "red"},
                                         DamagedValueCase{"count( 1 ) ForeColor", "-2147483640"}));

TEST_F(HandRecordFileTest, AFractionalCountKeepsItsIntegerPart)
{
    Store(QStringLiteral("juNum:7"), QStringLiteral("count( 0 )"), QStringLiteral("2.9"));
    Store(QStringLiteral("juNum:7"), QStringLiteral("count( 0 )( 0 )"), QStringLiteral("a"));
    Store(QStringLiteral("juNum:7"), QStringLiteral("count( 0 )( 2 )"), QStringLiteral("c"));

    records.LoadHandRecord(7);

    EXPECT_EQ(Lines(*board.State[0]), (QStringList{"a", " "}));
}

TEST_F(HandRecordFileTest, AFolderThatCannotBeWrittenLosesTheRecordSilently)
{
    // The parent folder does not exist, so saving writes no file and raises nothing.
    HandRecordFile lost(dir.filePath(QStringLiteral("missing/info.cb")), board, seats, pictures, ids);
    FillBoard();

    lost.SaveHandRecord(1);
    lost.LoadHandRecord(1);

    EXPECT_FALSE(QFile::exists(lost.path()));
    // The failed load leaves the board's lines as they were.
    EXPECT_EQ(Lines(*board.State[0]), QStringList{QStringLiteral("      黄  庄")});
}

} // namespace
