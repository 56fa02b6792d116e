/*
 * Checks two small windows built on a TableWorld form. The first is the Information popup, whose
 * nine caption and value rows are checked for text, font, size and placement. The second is the
 * frmZhahu notice, which hides itself and clears the session's ZhahuShown flag when clicked. The
 * notice fixture shows the notice and sets the flag first, so each test starts with the notice on
 * screen.
 */
#include "core/information_popup.h"
#include "core/zhahu_notice.h"

#include "doubles/table_world.h"
#include "ui/picture_control.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Opacity is kept in steps of 1/255.
constexpr double OpacityStep = 1.0 / 255;

TEST(Information, NineRowsOfCaptionsAndValuesDrawnSeeThrough)
{
    TableWorld w;
    Information popup(&w.form);
    // 200 of 255 is about 0.784.
    EXPECT_NEAR(popup.windowOpacity(), 200.0 / 255, OpacityStep / 2);
    EXPECT_TRUE(popup.isWindow());
    // Its rows wait for the first showing.
    EXPECT_TRUE(popup.findChildren<QLabel*>().isEmpty());
    // Showing builds the rows that Label and Inf point to.
    popup.show();

    const char* const captions[] = {"玩家昵称", "性    别", "所 在 地", "积    分", "信 用 度",
                                    "登录次数", "掉线次数", "胜场次数", "败场次数"};
    for (int row = 0; row < Information::RowCount; ++row) {
        SCOPED_TRACE(row);
        const QLabel& caption = *popup.Label[static_cast<std::size_t>(row)];
        EXPECT_EQ(caption.text(), QString::fromUtf8(captions[row]));
        // The blanks are kept, and the caption shows whole.
        EXPECT_GE(caption.width(), QFontMetrics(caption.font()).horizontalAdvance(caption.text()));
        const QLabel& value = *popup.Inf[static_cast<std::size_t>(row)];
        // Each value uses a 12-point font, fills no background of its own and shows its text as
        // plain text.
        EXPECT_EQ(value.font().pointSizeF(), 12);
        EXPECT_FALSE(value.autoFillBackground());
        EXPECT_EQ(value.textFormat(), Qt::PlainText);
        // On the caption's row.
        EXPECT_LT(std::abs(value.geometry().center().y() - caption.geometry().center().y()), 4);
    }
}

TEST(Information, ValuesAreSizedToTheirText)
{
    TableWorld w;
    Information popup(&w.form);
    // Each SetInf resizes the value to its size hint, so a long nickname widens the label and a
    // single character shrinks it again.
    popup.SetInf(0, QStringLiteral("一个很长的昵称也要整个显示"));
    QLabel& nickname = *popup.Inf[0];
    const QSize longSize = nickname.size();
    EXPECT_EQ(longSize, nickname.sizeHint());
    EXPECT_GE(longSize.width(), QFontMetrics(nickname.font()).horizontalAdvance(nickname.text()));
    popup.SetInf(0, QStringLiteral("甲"));
    EXPECT_LT(nickname.width(), longSize.width());

    // Rows outside the nine change nothing.
    popup.SetInf(-1, QStringLiteral("x"));
    popup.SetInf(Information::RowCount, QStringLiteral("x"));
    for (QLabel* value : popup.Inf)
        EXPECT_NE(value->text(), QStringLiteral("x"));
}

class ZhahuNoticeTest : public ::testing::Test {
protected:
    ZhahuNoticeTest()
    {
        notice.show();
        // Set after showing, so the tests can see the click handlers clear it.
        w.state.session.ZhahuShown = true;
    }
    TableWorld w;
    frmZhahu notice{w.state.session, w.fatal, &w.form};
};

TEST_F(ZhahuNoticeTest, StaysOpaqueAndCarriesItsText)
{
    EXPECT_EQ(notice.windowOpacity(), 1.0);
    EXPECT_EQ(notice.Label1->text(), QStringLiteral("当前番数不够！不能胡牌！"));
    EXPECT_EQ(notice.Label1->font().family(), QStringLiteral("Noto Serif CJK SC"));
    // The picture covers the whole notice, so any click on the notice lands on it.
    EXPECT_EQ(notice.Image1->geometry(), notice.rect());
    EXPECT_EQ(notice.Image1->picture().size(), notice.size());
}

TEST_F(ZhahuNoticeTest, AClickOnThePictureTakesTheNoticeAway)
{
    QTest::mouseClick(notice.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(150, 30));
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(w.state.session.ZhahuShown);
}

// Pressed, then dragged off the notice before the button comes up: it stays.
TEST_F(ZhahuNoticeTest, APressDraggedOffThePictureLeavesTheNotice)
{
    QTest::mousePress(notice.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(150, 30));
    EXPECT_TRUE(notice.isVisible());
    // Only a release that completes a click on the picture hides the notice; this one leaves both
    // the window and the flag as they were.
    QTest::mouseRelease(notice.Image1, Qt::LeftButton, Qt::NoModifier, QPoint(150, 90));
    EXPECT_TRUE(notice.isVisible());
    EXPECT_TRUE(w.state.session.ZhahuShown);
}

TEST_F(ZhahuNoticeTest, AClickOnTheWindowTakesTheNoticeAway)
{
    // Calling Form_Click directly has the same effect as a click on the picture.
    notice.Form_Click();
    EXPECT_FALSE(notice.isVisible());
    EXPECT_FALSE(w.state.session.ZhahuShown);
}

} // namespace
