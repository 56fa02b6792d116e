#include "ui/main_form.h"

#include "doubles/virtual_clock.h"
#include "ui/picture_control.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>

#include <gtest/gtest.h>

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

} // namespace
