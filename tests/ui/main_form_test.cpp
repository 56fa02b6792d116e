#include "ui/main_form.h"

#include "doubles/virtual_clock.h"
#include "ui/picture_control.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>

#include <gtest/gtest.h>

#include <vector>

namespace {

class MainFormTest : public ::testing::Test {
protected:
    VirtualClock clock;
    MainForm form{clock};
};

// Names, coins and captions come from the launch line and the server: no
// label of the window may read them as markup.
TEST_F(MainFormTest, EveryLabelIsPlainText)
{
    const QList<QLabel*> labels = form.findChildren<QLabel*>();
    ASSERT_GT(labels.size(), TableControls::TileCount);
    for (const QLabel* label : labels)
        EXPECT_EQ(label->textFormat(), Qt::PlainText)
            << label->metaObject()->className() << " " << label->text().toStdString();
}

// As rich text the caption would make the label read /dev/zero for a picture.
TEST_F(MainFormTest, TableCaptionShowsMarkupLiterally)
{
    QLabel& caption = *form.seats.Location;
    ASSERT_EQ(caption.textFormat(), Qt::PlainText);
    const QString markup = QStringLiteral("<img src=/dev/zero>");
    caption.setText(markup);
    EXPECT_EQ(caption.text(), markup);
    EXPECT_GE(caption.sizeHint().width(), QFontMetrics(caption.font()).horizontalAdvance(markup));
    EXPECT_FALSE(caption.grab().isNull());
}

// Only the background of the screen's layout is ever decoded, and not before
// start-up asks for it.
TEST_F(MainFormTest, TablePictureComesWithTheScreen)
{
    EXPECT_TRUE(form.table.Pic1->picture().isNull());
    EXPECT_TRUE(form.table.Pic2->picture().isNull());
    form.ShowTablePicture(false);
    EXPECT_EQ(form.table.Pic1->picture().size(), QSize(1024, 768));
    form.ShowTablePicture(true);
    EXPECT_EQ(form.table.Pic1->picture().size(), QSize(800, 600));
    EXPECT_TRUE(form.table.Pic2->picture().isNull());
}

// The title bar lies on the window itself: under the table picture, which
// covers it on screens without the skin.
TEST_F(MainFormTest, TitleBarLiesUnderTheTable)
{
    const TitleBarControls& bar = form.titleBar;
    const QObjectList& stacking = form.children();
    const qsizetype table = stacking.indexOf(form.table.Pic1);
    for (const QObject* control : {static_cast<QObject*>(bar.Skin), static_cast<QObject*>(bar.ImgIcon),
                                   static_cast<QObject*>(bar.lcaption), static_cast<QObject*>(bar.LbMove),
                                   static_cast<QObject*>(bar.ImgClose[0]), static_cast<QObject*>(bar.ImgMin[0])})
        EXPECT_LT(stacking.indexOf(control), table);
    form.SendTableToBack();
    EXPECT_LT(stacking.indexOf(bar.ImgClose[0]), stacking.indexOf(form.table.Pic1));
    EXPECT_LT(stacking.indexOf(bar.LbMove), stacking.indexOf(form.table.Pic1));
    EXPECT_EQ(stacking.indexOf(bar.Skin), 0);
    // Only element 0 of a button is ever seen.
    for (int element = 1; element < 4; ++element) {
        EXPECT_TRUE(bar.ImgClose[static_cast<std::size_t>(element)]->isHidden());
        EXPECT_TRUE(bar.ImgMin[static_cast<std::size_t>(element)]->isHidden());
    }
}

// A frameless window never draws its icon: the form is built without it and
// is given it later, in both of its sizes.
TEST_F(MainFormTest, TheIconComesWhenAskedForInBothSizes)
{
    EXPECT_TRUE(form.windowIcon().isNull());
    form.SetFormIcon();
    EXPECT_EQ(form.windowIcon().availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

// The hand pointer waits for the first frame too, then shows over every
// video button, every claim button and the chat-history click area.
TEST_F(MainFormTest, TheHandPointerComesWhenAskedFor)
{
    std::vector<QWidget*> pointed{form.chat.Lbchat};
    pointed.insert(pointed.end(), form.video.ImCmd.begin(), form.video.ImCmd.end());
    pointed.insert(pointed.end(), form.claims.Operation.begin(), form.claims.Operation.end());
    for (const QWidget* control : pointed)
        EXPECT_EQ(control->cursor().shape(), Qt::ArrowCursor);
    form.SetHandCursors();
    for (const QWidget* control : pointed) {
        EXPECT_EQ(control->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(control->cursor().hotSpot(), QPoint(9, 1));
        EXPECT_EQ(control->cursor().pixmap().size(), QSize(32, 32));
    }
}

// Colours come from palettes: a style sheet costs the start-up a parse and a
// style of its own per control. The message lines and the chat field keep
// theirs, as their look depends on it.
TEST_F(MainFormTest, OnlyTheMessageLinesAndTheChatFieldHaveStyleSheets)
{
    QSet<QWidget*> styled;
    for (QWidget* control : form.findChildren<QWidget*>()) {
        if (!control->styleSheet().isEmpty())
            styled.insert(control);
    }
    EXPECT_EQ(styled, (QSet<QWidget*>{form.toolbar.Sysmsg[0], form.toolbar.Sysmsg[1], form.chat.Chat}));
}

// The labels' design colours and fonts; those in the window's default font
// keep it when the window's own font changes, as start-up changes it.
TEST_F(MainFormTest, LabelsKeepTheirColoursAndTheWindowsDefaultFont)
{
    struct Case {
        const char* name;
        QLabel* label;
        QColor text;
        int points;
    };
    const QColor cyan(128, 255, 255);
    const QColor green(0, 255, 0);
    const Case cases[] = {
        {"caption", form.titleBar.lcaption, QColor(), 9},
        {"name", form.seats.Nid[0], cyan, 9},
        {"coins", form.seats.Cash[3], cyan, 9},
        {"level", form.seats.Level[1], cyan, -1},
        {"table", form.seats.Location, green, 12},
        {"dealer", form.table.Zhuang, QColor(255, 220, 110), 9},
        {"tip", form.video.Tiplbl, Qt::black, 9},
        {"shuffle", form.table.LblShuffle, QColor(255, 224, 128), 14},
        {"seconds", form.claims.Number, green, 18},
        {"notice", form.table.lbfont[2], QColor(255, 255, 0), -1},
        {"base", form.table.lblDifen, green, 18},
        {"wealth", form.table.lbwealth, green, 18},
    };
    QFont larger = form.font();
    larger.setPointSize(10);
    form.setFont(larger);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.label->ensurePolished();
        if (c.text.isValid()) {
            EXPECT_EQ(c.label->palette().color(QPalette::WindowText), c.text);
        }
        if (c.points > 0) {
            EXPECT_EQ(c.label->font().pointSize(), c.points);
        }
    }
    form.video.Tiplbl->ensurePolished();
    EXPECT_TRUE(form.video.Tiplbl->autoFillBackground());
    EXPECT_EQ(form.video.Tiplbl->palette().color(QPalette::Window), QColor(255, 255, 225));
    EXPECT_TRUE(form.table.lbfont[2]->font().bold());
}

} // namespace
