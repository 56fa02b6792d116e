/*
 * Checks the speech bubble windows: how a window's shape comes from its picture, the alpha and
 * top-most helpers, and each seat's bubble across making, showing, fading and parking.
 * SpeakBoxRegion turns a picture into a region of one-pixel-high runs, leaving out the key colour
 * and the last column. SpeechBubbleWindows makes at most one frmSpeakBox per seat 0 to 3, and it
 * places the box in twips from the main window at 15 twips a pixel. Each tick of tmrFadeIn raises
 * the alpha until it holds, then lowers it, and finally parks the box off screen. HideBubbles and
 * ResetBubbles cover minimising and restoring.
 */
#include "social/speak_box.h"
#include "social/speak_box_shape.h"
#include "social/speech_bubble_windows.h"
#include "social/window_layers.h"
#include "doubles/virtual_clock.h"
#include "ui/screen_scale.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// 0.78125 of the full screen scale, used for the smaller layout below.
constexpr float SmallScale = 0.78125f;

// A picture drawn from rows of characters: '.' the key colour, '#' and 'o'
// two colours of the bubble.
QImage Picture(const std::vector<const char*>& rows)
{
    // The width comes from the first row, so every row string must be at least that long.
    QImage image(static_cast<int>(std::strlen(rows[0])), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const char c = rows[static_cast<std::size_t>(y)][x];
            // Magenta is the key colour; the other two colours are the bubble's outline and its
            // fill.
            image.setPixel(x, y, c == '.' ? qRgb(255, 0, 255) : c == '#' ? qRgb(70, 82, 104) : qRgb(250, 250, 250));
        }
    }
    return image;
}

// The region as rows of characters: '#' inside, '.' outside.
std::vector<std::string> Rows(const QRegion& region, QSize size)
{
    std::vector<std::string> rows;
    for (int y = 0; y < size.height(); ++y) {
        std::string row;
        for (int x = 0; x < size.width(); ++x)
            row += region.contains(QPoint(x, y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

int Alpha(const QWidget& window)
{
    // Opacity runs from 0 to 1, so it is scaled back to 0..255 and rounded: 0.4 gives 102.
    return static_cast<int>(std::lround(window.windowOpacity() * 255));
}

TEST(SpeakBoxShape, TheWindowIsThePictureWithoutItsKeyColourAndItsLastColumn)
{
    struct Case {
        const char* name;
        std::vector<const char*> picture;
        QRgb transColor;
        std::vector<std::string> window;
    };
    // In the first case the top-left '.' becomes the key, so row 0 keeps x 1 and 2 but loses the
    // 'o' in the last column. Row 1 keeps its leading 'o', since 'o' is not the key.
    const Case cases[] = {
        {"the top-left colour is the key", {".##.o", "o.##."}, 0, {".##..", "#.##."}},
        {"a run reaching the last column stops before it", {".ooo", "#oo#"}, 0, {".##.", "###."}},
        {"a lone pixel in the last column is outside", {"...#", "...."}, 0, {"....", "...."}},
        {"holes split the runs of a row",
         {".....", ".#o#.", ".o.o.", ".#o#.", "....."},
         0,
         {".....", ".###.", ".#.#.", ".###.", "....."}},
        {"a given key colour is kept, whatever the top-left pixel",
         {"o#.o", "#.##"},
         qRgb(70, 82, 104),
         {"#.#.", ".#.."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = Picture(c.picture);
        QRgb transColor = c.transColor;
        // transColor is passed by reference, because the function may write the key it picked back
        // into it.
        const QRegion region = SpeakBoxRegion(image, transColor);
        EXPECT_EQ(Rows(region, image.size()), c.window);
        // Each row is its own runs, one pixel high.
        for (const QRect& run : region)
            EXPECT_EQ(run.height(), 1);
    }
}

TEST(SpeakBoxShape, AKeyColourBelowOneIsTakenFromTheTopLeftPixelAndGivenBack)
{
    QRgb transColor = 0;
    SpeakBoxRegion(Picture({"o#", "##"}), transColor);
    // The key given back has its alpha masked off, so it compares equal only under RGB_MASK.
    EXPECT_EQ(transColor, qRgb(250, 250, 250) & RGB_MASK);

    transColor = qRgb(70, 82, 104) & RGB_MASK;
    SpeakBoxRegion(Picture({"o#", "##"}), transColor);
    EXPECT_EQ(transColor, qRgb(70, 82, 104) & RGB_MASK);
}

TEST(WindowAlpha, OnlyZeroTo255ChangesTheWindow)
{
    QWidget window;
    EXPECT_TRUE(SetWindowAlpha(window, 102));
    EXPECT_EQ(Alpha(window), 102);
    // Negative values and values above 255 are refused, and the opacity set earlier stays.
    for (int refused : {-1, -2, 256, 1000}) {
        EXPECT_FALSE(SetWindowAlpha(window, refused)) << refused;
        EXPECT_EQ(Alpha(window), 102) << refused;
    }
    EXPECT_TRUE(SetWindowAlpha(window, 0));
    EXPECT_EQ(Alpha(window), 0);
    EXPECT_TRUE(SetWindowAlpha(window, 255));
    EXPECT_EQ(Alpha(window), 255);
}

TEST(WindowAlpha, TopMostComesAndGoesWithoutMovingSizingOrHidingTheWindow)
{
    QWidget window(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    window.setGeometry(40, 50, 120, 80);
    window.show();
    SetTopMost(window, true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(40, 50, 120, 80));
    SetTopMost(window, false);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(40, 50, 120, 80));

    // Setting top-most on a hidden window changes its flags but does not show it.
    window.hide();
    SetTopMost(window, true);
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.geometry(), QRect(40, 50, 120, 80));
}

// The main window's frame stands at (30, 20) pixels: (450, 300) twips.
struct BubbleWorld {
    // All four widths and heights scale by the same factor; the main window stands at (30, 20)
    // pixels.
    explicit BubbleWorld(float factor = 1.0f)
    {
        scale.ScaleX = factor;
        scale.ScaleY = factor;
        mainWindow.setGeometry(30, 20, 1024, 768);
    }
    frmSpeakBox& Box(int seat)
    {
        frmSpeakBox* box = bubbles.SpeakBox(seat);
        EXPECT_NE(box, nullptr);
        return *box;
    }
    // Fade steps up to the given event of the fade.
    void StepTo(frmSpeakBox& box, int event)
    {
        while (steps < event) {
            box.tmrFadeIn_Timer();
            ++steps;
        }
    }

    VirtualClock clock;
    QWidget mainWindow;
    ScreenScale scale;
    SpeechBubbleWindows bubbles{mainWindow, scale, clock};
    int steps = 0;
};

int SpeakBoxWindows()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += window->windowTitle() == QStringLiteral("speakbox") ? 1 : 0;
    return count;
}

// The quick phrase's fade, (210, 8, 4, 2000), event by event.
TEST(SpeechBubbles, APhraseFadesInHoldsFadesOutAndIsParked)
{
    struct Step {
        int event;
        int alpha;
        bool parked;
    };
    // Alpha rises by 8 a tick to 208 at event 26; one more step would pass 210, so it holds from
    // 27 to 276. It then falls to 206 and 202, and by 4 a tick reaches 2 at 328; event 329 parks
    // the box.
    const Step steps[] = {
        {1, 8, false},     {2, 16, false},    {25, 200, false},  {26, 208, false}, {27, 208, false},
        {276, 208, false}, {277, 206, false}, {278, 202, false}, {328, 2, false},  {329, 2, true},
    };
    for (int seat : {1, 2}) {
        SCOPED_TRACE(seat);
        BubbleWorld w;
        w.bubbles.ShowPhraseBubble(seat, QStringLiteral("大家好"));
        frmSpeakBox& box = w.Box(seat);
        const QPoint beside = box.pos();
        for (const Step& step : steps) {
            w.StepTo(box, step.event);
            SCOPED_TRACE(step.event);
            EXPECT_EQ(Alpha(box), step.alpha);
            EXPECT_EQ(box.tmrFadeIn.isEnabled(), !step.parked);
            EXPECT_EQ(box.labPhrase->text(), step.parked ? QString() : QStringLiteral("大家好"));
            // Parking moves the box to twice its size beyond the screen edge: left for seat 1, at
            // -396, and up for seat 2, at -208.
            EXPECT_EQ(box.pos(), step.parked ? (seat == 1 ? QPoint(-2 * 198, beside.y()) : QPoint(beside.x(), -2 * 104))
                                             : beside);
            // Parked, not hidden.
            EXPECT_TRUE(box.isVisible());
        }
        // The counter grows by 8 with each tick and keeps counting through the park: 329 ticks
        // give 2632.
        EXPECT_EQ(box.fadeCounter(), 329 * 8);
    }
}

// The fade runs on the timer every 16 ms: in about 0.4 s at full alpha,
// parked after about 5.3 s.
TEST(SpeechBubbles, TheFadeRunsOnASixteenMillisecondTimer)
{
    BubbleWorld w;
    w.bubbles.ShowPhraseBubble(3, QStringLiteral("谢谢大家"));
    frmSpeakBox& box = w.Box(3);
    EXPECT_EQ(box.tmrFadeIn.interval(), 16);
    // 26 ticks of 16 ms reach the 208 hold.
    w.clock.advanceBy(26 * 16);
    EXPECT_EQ(Alpha(box), 208);
    // 302 more ticks make 328, the last tick before the park.
    w.clock.advanceBy(302 * 16);
    EXPECT_EQ(Alpha(box), 2);
    EXPECT_TRUE(box.tmrFadeIn.isEnabled());
    w.clock.advanceBy(16);
    EXPECT_FALSE(box.tmrFadeIn.isEnabled());
    EXPECT_EQ(box.pos().y(), -2 * 104);
}

// Two phrases of a seat a second apart: the second takes the text, goes back
// beside the seat and fades in again from 8; so does one after the park.
TEST(SpeechBubbles, ASecondPhraseRestartsTheFadeBesideTheSeatWithItsText)
{
    BubbleWorld w;
    w.bubbles.ShowPhraseBubble(0, QStringLiteral("大家好"));
    frmSpeakBox& box = w.Box(0);
    const QPoint beside = box.pos();
    // At event 62 the first fade is still running when the second phrase comes.
    w.StepTo(box, 62);
    w.bubbles.ShowPhraseBubble(0, QStringLiteral("稍等一下"));
    EXPECT_EQ(&w.Box(0), &box);
    EXPECT_EQ(box.labPhrase->text(), QStringLiteral("稍等一下"));
    // The new phrase sets the counter back to 0, so the next tick starts again at alpha 8.
    EXPECT_EQ(box.fadeCounter(), 0);
    box.tmrFadeIn_Timer();
    EXPECT_EQ(Alpha(box), 8);

    // The bound of 400 ticks keeps the loop finite if the timer were to keep running.
    for (int event = 0; event < 400 && box.tmrFadeIn.isEnabled(); ++event)
        box.tmrFadeIn_Timer();
    // Seat 0 parks at twice its 174-pixel width to the left, and its y does not change.
    EXPECT_EQ(box.pos(), QPoint(-2 * 174, beside.y()));
    w.bubbles.ShowPhraseBubble(0, QStringLiteral("又掉线了"));
    EXPECT_EQ(box.pos(), beside);
    EXPECT_TRUE(box.tmrFadeIn.isEnabled());
    box.tmrFadeIn_Timer();
    EXPECT_EQ(Alpha(box), 8);
    EXPECT_EQ(box.labPhrase->text(), QStringLiteral("又掉线了"));
}

// Where each seat's bubble waits off the screen after it is made, and where
// it shows, from the main window at (450, 300) twips: pixels at 15 twips,
// to the nearest pixel.
TEST(SpeechBubbles, EachSeatsBubbleIsParkedThenShownBesideTheSeat)
{
    struct Place {
        float scale;
        int seat;
        QRect parked;
        QPoint shown;
        QPoint label;
    };
    const Place places[] = {
        // main + 1500, 8550 twips; parked at Left = -width.
        {1.0f, 0, {-174, 590, 174, 92}, {130, 590}, {17, 12}},
        // main + 1050, 3000 twips.
        {1.0f, 1, {-198, 220, 198, 92}, {100, 220}, {38, 23}},
        // main + 6150, 1050 twips; parked at Top = -height.
        {1.0f, 2, {440, -104, 208, 104}, {440, 90}, {30, 41}},
        // main + 11400, 3000 twips.
        {1.0f, 3, {790, -104, 208, 104}, {790, 220}, {18, 31}},
        // 450 + 1171.875 = 1621.875 and 300 + 6679.6875 = 6979.6875 twips.
        {SmallScale, 0, {-174, 465, 174, 92}, {108, 465}, {14, 9}},
        // 450 + 820.3125 = 1270.3125 and 300 + 2343.75 = 2643.75 twips.
        {SmallScale, 1, {-198, 176, 198, 92}, {85, 176}, {30, 18}},
        // 450 + 4804.6875 = 5254.6875 and 300 + 820.3125 = 1120.3125 twips.
        {SmallScale, 2, {350, -104, 208, 104}, {350, 75}, {23, 32}},
        // 450 + 8906.25 = 9356.25 and 2643.75 twips.
        {SmallScale, 3, {624, -104, 208, 104}, {624, 176}, {14, 24}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(testing::Message() << "scale " << place.scale << " seat " << place.seat);
        BubbleWorld w(place.scale);
        w.bubbles.CreateSpeakBox(place.seat);
        frmSpeakBox& box = w.Box(place.seat);
        EXPECT_EQ(box.Tag, QStringLiteral("speak") + QString::number(place.seat));
        // A new box waits visible but off screen, with its timer stopped and two spaces as its
        // text.
        EXPECT_EQ(box.geometry(), place.parked);
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(box.tmrFadeIn.isEnabled());
        EXPECT_EQ(box.labPhrase->text(), QStringLiteral("  "));
        EXPECT_EQ(box.labPhrase->pos(), place.label);

        w.bubbles.ShowPhraseBubble(place.seat, QStringLiteral("快点出牌吧"));
        EXPECT_EQ(box.pos(), place.shown);
        // The box keeps its picture's size at every scale; only its place and its label move.
        EXPECT_EQ(box.size(), place.parked.size());
        EXPECT_TRUE(box.isVisible());
    }
}

// A bubble is a window of its own above the others that takes no focus.
TEST(SpeechBubbles, ABubbleIsAFramelessToolWindowAboveTheOthers)
{
    BubbleWorld w;
    w.bubbles.ShowPhraseBubble(2, QStringLiteral("和气生财"));
    frmSpeakBox& box = w.Box(2);
    EXPECT_TRUE(box.isWindow());
    EXPECT_EQ(box.windowTitle(), QStringLiteral("speakbox"));
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(box.testAttribute(Qt::WA_ShowWithoutActivating));
    // Showing a bubble activates no window.
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
}

// The window is cut to its picture: the key colour around the bubble and
// the last column are outside, and the phrase's box is inside the outline.
TEST(SpeechBubbles, EachBubbleIsCutToItsPictureWithThePhraseInside)
{
    const char* pictures[] = {"phrase_bubble_own", "phrase_bubble_left", "phrase_bubble_top", "phrase_bubble_right"};
    for (float factor : {1.0f, SmallScale}) {
        BubbleWorld w(factor);
        for (int seat = 0; seat < 4; ++seat) {
            SCOPED_TRACE(testing::Message() << "scale " << factor << " seat " << seat);
            w.bubbles.ShowPhraseBubble(seat, QStringLiteral("时间不早了，先走一步，再见！"));
            frmSpeakBox& box = w.Box(seat);
            const QImage picture = QPixmap(QStringLiteral(":/forms/") + pictures[seat]).toImage();
            // A key of 0 lets SpeakBoxRegion take the picture's top-left colour, just as the box's
            // own shaping does.
            QRgb key = 0;
            EXPECT_EQ(box.mask(), SpeakBoxRegion(picture, key));
            EXPECT_EQ(box.size(), picture.size());
            // Every bubble picture has the key colour at its top-left pixel.
            EXPECT_FALSE(box.mask().contains(QPoint(0, 0)));
            for (int y = 0; y < box.height(); ++y)
                EXPECT_FALSE(box.mask().contains(QPoint(box.width() - 1, y))) << y;
            const QRect text = box.labPhrase->geometry();
            for (QPoint corner : {text.topLeft(), text.topRight(), text.bottomLeft(), text.bottomRight()})
                EXPECT_TRUE(box.mask().contains(corner)) << corner.x() << "," << corner.y();
            // The longest phrase of the table's file fits its box.
            EXPECT_LE(box.labPhrase->heightForWidth(text.width()), text.height());
        }
    }
}

TEST(SpeechBubbles, EachSeatHasOneWindowFromItsFirstPhraseOn)
{
    // Windows are counted relative to this number, so speakbox windows left from earlier tests do
    // not change the result.
    const int before = SpeakBoxWindows();
    BubbleWorld w;
    EXPECT_EQ(w.bubbles.SpeakBox(1), nullptr);
    w.bubbles.ShowPhraseBubble(1, QStringLiteral("大家好"));
    frmSpeakBox* first = w.bubbles.SpeakBox(1);
    ASSERT_NE(first, nullptr);
    w.bubbles.ShowPhraseBubble(1, QStringLiteral("谢谢大家"));
    w.bubbles.CreateSpeakBox(1);
    EXPECT_EQ(w.bubbles.SpeakBox(1), first);
    EXPECT_EQ(first->labPhrase->text(), QStringLiteral("谢谢大家"));
    EXPECT_EQ(SpeakBoxWindows(), before + 1);

    w.bubbles.ShowPhraseBubble(3, QStringLiteral("大家好"));
    EXPECT_EQ(SpeakBoxWindows(), before + 2);
    // Seats outside 0..3 make no window and have no box.
    for (int seat : {-1, 4, 255}) {
        w.bubbles.ShowPhraseBubble(seat, QStringLiteral("大家好"));
        EXPECT_EQ(w.bubbles.SpeakBox(seat), nullptr) << seat;
    }
    EXPECT_EQ(SpeakBoxWindows(), before + 2);

    // A second window for a seat is refused its shape and tag.
    frmSpeakBox spare(w.mainWindow, w.scale, w.clock);
    QRgb key = 0;
    // Seat 1 already has its window, so a second one is refused its shape and its tag.
    EXPECT_FALSE(w.bubbles.ShapeSpeakBox(spare, 1, key));
    EXPECT_TRUE(spare.Tag.isEmpty());
    EXPECT_TRUE(spare.mask().isEmpty());
}

// Minimising hides the bubbles; coming back after a hand stops their fades
// and leaves them hidden and invisible until the next phrase.
TEST(SpeechBubbles, HiddenOnMinimiseAndResetOnRestore)
{
    BubbleWorld w;
    w.bubbles.ShowPhraseBubble(0, QStringLiteral("大家好"));
    w.bubbles.ShowPhraseBubble(3, QStringLiteral("稍等一下"));
    w.StepTo(w.Box(0), 10);
    w.bubbles.HideBubbles();
    EXPECT_FALSE(w.Box(0).isVisible());
    EXPECT_FALSE(w.Box(3).isVisible());

    // After the reset each box stays hidden, its timer is stopped, its alpha is 0, and it keeps
    // its top-most flag.
    w.bubbles.ResetBubbles();
    for (int seat : {0, 3}) {
        frmSpeakBox& box = w.Box(seat);
        EXPECT_FALSE(box.isVisible());
        EXPECT_FALSE(box.tmrFadeIn.isEnabled());
        EXPECT_EQ(Alpha(box), 0);
        EXPECT_TRUE(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }
    // With the timer stopped, the passing time does not raise the alpha.
    w.clock.advanceBy(1000);
    EXPECT_EQ(Alpha(w.Box(0)), 0);

    w.bubbles.ShowPhraseBubble(3, QStringLiteral("又掉线了"));
    EXPECT_TRUE(w.Box(3).isVisible());
    EXPECT_FALSE(w.Box(0).isVisible());
    // Only seat 3 shows again; its first 16 ms tick gives alpha 8.
    w.clock.advanceBy(16);
    EXPECT_EQ(Alpha(w.Box(3)), 8);
}

} // namespace
