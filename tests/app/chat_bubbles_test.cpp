#include "session_world.h"

#include "doubles/screenshot.h"
#include "social/speak_box.h"
#include "social/speech_bubble_windows.h"
#include "ui/main_form.h"
#include "ui/picture_resources.h"

#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace Qt::StringLiterals;

// The table with what the bubble windows show above it, each drawn where it
// stands, cut to its outline and at its alpha.
QImage TableWithBubbles(Session& s)
{
    QPixmap shot = s.form.grab();
    QPainter painter(&shot);
    for (int seat = 0; seat < 4; ++seat) {
        frmSpeakBox* box = s.client.speechBubbles().SpeakBox(seat);
        if (!box || !box->isVisible())
            continue;
        const QPoint at = s.form.mapFromGlobal(box->pos());
        painter.save();
        painter.setOpacity(box->windowOpacity());
        painter.setClipRegion(box->mask().translated(at));
        painter.drawPixmap(at, box->grab());
        painter.restore();
    }
    painter.end();
    return shot.toImage();
}

// For a person to look at: a phrase beside each of the four seats at the
// alpha they hold, at both sizes; the longest phrases of the table's file
// wrap onto a second line.
TEST(ChatBubblesPicture, APhraseBesideEachSeat)
{
    const std::array<QString, 4> phrases = {u"时间不早了，先走一步，再见！"_s, u"我的网络不太好，请多包涵。"_s,
                                            u"交个朋友吧，下次一起玩。"_s, u"大家好"_s};
    for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        ResourcePictureLoader pictures;
        Session s{&pictures, screen};
        SeatTableAndStartHand(s);
        s.world.clock.advanceBy(20000);  // the wall is built
        const double scale = s.state.scale.ScaleX;
        for (int seat = 0; seat < 4; ++seat)
            s.client.speechBubbles().ShowPhraseBubble(seat, phrases[static_cast<std::size_t>(seat)]);
        s.world.clock.advanceBy(26 * frmSpeakBox::FadeIntervalMs);

        const QImage shot = TableWithBubbles(s);
        KeepScreenshot(shot, u"chat-bubbles-%1x%2.png"_s.arg(screen.width()).arg(screen.height()));
        ExpectTableLaidOut(s.form, scale);
        // The left seat's bubble at main Left + 1050, main Top + 3000 twips
        // times the factors; the right one's at + 11400, + 3000.
        const QPoint main = s.form.frameGeometry().topLeft();
        frmSpeakBox* left = s.client.speechBubbles().SpeakBox(1);
        frmSpeakBox* right = s.client.speechBubbles().SpeakBox(3);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(left->pos(), main + QPoint(qRound(70 * scale), qRound(200 * scale)));
        EXPECT_EQ(right->pos(), main + QPoint(qRound(760 * scale), qRound(200 * scale)));
        for (int seat = 0; seat < 4; ++seat) {
            frmSpeakBox* box = s.client.speechBubbles().SpeakBox(seat);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(qRound(box->windowOpacity() * 255), 208);
            // What shows of it stays on the table (the small screen's right
            // bubble reaches past the window only with its clear margin).
            EXPECT_TRUE(s.form.frameGeometry().contains(box->mask().boundingRect().translated(box->pos()))) << seat;
            EXPECT_EQ(box->labPhrase->text(), phrases[static_cast<std::size_t>(seat)]);
        }
        EXPECT_FALSE(s.world.exit.ended());
    }
}

// Minimising the table takes every bubble with it; coming back after a hand
// leaves them hidden and clear until the next phrase.
TEST(ChatBubbles, MinimisingTheTableHidesEveryBubbleAndRestoringKeepsThemAway)
{
    Session s;
    SeatTableAndStartHand(s);
    ASSERT_GT(s.state.session.HandNumber, 0);
    SpeechBubbleWindows& bubbles = s.client.speechBubbles();
    bubbles.ShowPhraseBubble(1, u"大家好"_s);
    bubbles.ShowPhraseBubble(2, u"稍等一下"_s);
    s.world.clock.advanceBy(10 * frmSpeakBox::FadeIntervalMs);

    s.form.showMinimized();
    EXPECT_FALSE(bubbles.SpeakBox(1)->isVisible());
    EXPECT_FALSE(bubbles.SpeakBox(2)->isVisible());

    s.form.showNormal();
    for (int seat : {1, 2}) {
        frmSpeakBox* box = bubbles.SpeakBox(seat);
        EXPECT_FALSE(box->isVisible());
        EXPECT_FALSE(box->tmrFadeIn.isEnabled());
        EXPECT_EQ(qRound(box->windowOpacity() * 255), 0);
    }
    bubbles.ShowPhraseBubble(2, u"谢谢大家"_s);
    s.world.clock.advanceBy(frmSpeakBox::FadeIntervalMs);
    EXPECT_TRUE(bubbles.SpeakBox(2)->isVisible());
    EXPECT_EQ(qRound(bubbles.SpeakBox(2)->windowOpacity() * 255), 8);
    EXPECT_FALSE(bubbles.SpeakBox(1)->isVisible());
    EXPECT_FALSE(s.world.exit.ended());
}

} // namespace
