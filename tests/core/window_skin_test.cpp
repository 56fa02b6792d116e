#include "core/window_skin.h"

#include "core_fixture.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Start-up on a screen larger than the design, with the real skin.
struct SkinnedStart : CoreWorld {
    SkinnedStart()
    {
        w.screen = FixedScreenInfo(QSize(1280, 1024));
        w.skin.painter = &skin;
    }
    WindowSkin skin{w.form};
};

QImage Opaque(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(WindowSkin, StartUpFramesTheTableWithTheEightPiecesOfTheSkin)
{
    SkinnedStart start;
    ASSERT_TRUE(start.Start());
    MainForm& form = start.w.form;
    ASSERT_EQ(form.size(), QSize(1040, 796));
    EXPECT_EQ(form.table.Pic1->geometry(), QRect(8, 20, 1024, 768));

    const QImage skin = form.titleBar.Skin->picture().toImage();
    ASSERT_EQ(skin.size(), QSize(46, 220));
    ASSERT_FALSE(skin.hasAlphaChannel() && skin.pixelColor(0, 0).alpha() < 255);
    const QImage drawn = form.drawnPicture();
    ASSERT_GE(drawn.width(), 1040);
    ASSERT_GE(drawn.height(), 796);

    // Window pixels and the skin pixels they come from. The stretched edges
    // do not change along their length, so any nearest scaling agrees.
    struct Piece {
        const char* name;
        QRect window;
        QRect skin;
    };
    const Piece pieces[] = {
        {"top-left", {0, 0, 8, 20}, {0, 0, 8, 20}},
        {"top", {8, 0, 1024, 20}, {8, 0, 8, 20}},
        {"top-right", {1032, 0, 8, 20}, {38, 0, 8, 20}},
        {"left", {0, 20, 8, 768}, {0, 20, 8, 192}},
        {"right", {1032, 20, 8, 768}, {38, 20, 8, 192}},
        {"bottom-left", {0, 788, 8, 8}, {0, 212, 8, 8}},
        {"bottom", {8, 788, 1024, 8}, {8, 212, 8, 8}},
        {"bottom-right", {1032, 788, 8, 8}, {38, 212, 8, 8}},
    };
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.name);
        const QImage expected = Opaque(skin.copy(piece.skin).scaled(piece.window.size()));
        EXPECT_EQ(Opaque(drawn.copy(piece.window)), expected);
    }
}

// The frame is drawn from the skin's pieces at every paint: the window keeps
// those pieces, never a picture of its own size, and drawing the skin again
// keeps no more of them.
TEST(WindowSkin, TheWindowKeepsTheSkinsPiecesNotAPictureOfItself)
{
    SkinnedStart start;
    ASSERT_TRUE(start.Start());
    MainForm& form = start.w.form;
    const QPixmap skin = form.titleBar.Skin->picture();
    const std::size_t kept = form.paintedPieces().size();
    ASSERT_GE(kept, 8u);
    EXPECT_LE(kept, 16u);
    for (const MainForm::PaintedPiece& piece : form.paintedPieces()) {
        EXPECT_EQ(piece.picture.cacheKey(), skin.cacheKey());
        EXPECT_EQ(piece.picture.size(), QSize(46, 220));
    }
    for (int again = 0; again < 3; ++again)
        start.skin.DrawSkin();
    EXPECT_EQ(form.paintedPieces().size(), kept);

    // What the player sees of the frame where no control lies on it.
    const QImage seen = Opaque(form.grab().toImage());
    const QImage drawn = Opaque(form.drawnPicture());
    for (const QRect frame : {QRect(0, 20, 8, 768), QRect(1032, 20, 8, 768), QRect(0, 788, 1040, 8)}) {
        SCOPED_TRACE(frame.x());
        EXPECT_EQ(seen.copy(frame), drawn.copy(frame));
    }
}

TEST(WindowSkin, TitleBarTakesItsPlacesInTwips)
{
    SkinnedStart start;
    ASSERT_TRUE(start.Start());
    MainForm& form = start.w.form;
    TitleBarControls& bar = form.titleBar;
    constexpr double PerPixel = MainForm::TwipsPerPixel;
    const double windowRight = form.width() * PerPixel;

    const QRectF close = bar.ImgClose[0]->exactGeometry();
    const QRectF minimise = bar.ImgMin[0]->exactGeometry();
    EXPECT_NEAR(windowRight - close.right() * PerPixel, 70, 1e-9);
    EXPECT_NEAR(close.left() * PerPixel - minimise.right() * PerPixel, 30, 1e-9);
    EXPECT_NEAR(close.top() * PerPixel, 25, 1e-9);
    EXPECT_NEAR(minimise.top() * PerPixel, 25, 1e-9);
    // Where the player sees them.
    EXPECT_EQ(bar.ImgClose[0]->geometry(), QRect(1019, 2, 16, 16));
    EXPECT_EQ(bar.ImgMin[0]->geometry(), QRect(1001, 2, 16, 16));
    EXPECT_EQ(bar.LbMove->geometry(), QRect(19, 0, 982, 19));
    EXPECT_EQ(bar.lcaption->pos(), QPoint(20, 2));
    EXPECT_EQ(bar.ImgIcon->geometry(), QRect(3, 3, 16, 16));
    EXPECT_FALSE(bar.ImgIcon->picture().isNull());

    bar.lcaption->ensurePolished();
    EXPECT_EQ(bar.lcaption->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // The buttons are in front of the drag bar and reachable by the pointer.
    EXPECT_EQ(form.childAt(bar.ImgClose[0]->geometry().center()), bar.ImgClose[0]);
    EXPECT_EQ(form.childAt(bar.ImgMin[0]->geometry().center()), bar.ImgMin[0]);
    EXPECT_EQ(form.childAt(QPoint(500, 10)), bar.LbMove);
}

// A screen as high as the design gets no title band: the table covers the
// title bar, even where the width step drew the skin.
TEST(WindowSkin, TheTableStaysInFrontOfTheTitleBar)
{
    SkinnedStart start;
    start.w.screen = FixedScreenInfo(QSize(1280, 720));
    ASSERT_TRUE(start.Start());
    MainForm& form = start.w.form;
    ASSERT_EQ(form.table.Pic1->geometry(), QRect(8, 0, 1024, 720));
    for (QWidget* control : {static_cast<QWidget*>(form.titleBar.ImgClose[0]),
                             static_cast<QWidget*>(form.titleBar.ImgMin[0]),
                             static_cast<QWidget*>(form.titleBar.LbMove)}) {
        const QWidget* hit = form.childAt(control->geometry().center());
        EXPECT_TRUE(hit == form.table.Pic1 || form.table.Pic1->isAncestorOf(hit));
    }
}

} // namespace
