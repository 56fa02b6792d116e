#include "ui/main_form.h"

#include "doubles/virtual_clock.h"
#include "ui/picture_control.h"

#include <QFontMetrics>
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

} // namespace
