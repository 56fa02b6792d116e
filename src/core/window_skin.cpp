/*
 * Paints the main window's frame from the skin picture and places the title-bar controls, working
 * in twips and converting to pixels through MainForm::TwipsPerPixel. DrawSkin paints the frame and
 * then places the bar. The close button is placed from the right edge, minimise to its left, and
 * the drag label reaches up to minimise's left edge, so minimise has to be placed before the
 * label.
 */
#include "core/window_skin.h"

#include "ui/control_colours.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QPixmap>
#include <QRectF>

#include <array>

namespace {

// Divides each value by TwipsPerPixel; the result stays fractional until the caller rounds it.
QRectF TwipsToPixels(double left, double top, double width, double height)
{
    constexpr double PerPixel = MainForm::TwipsPerPixel;
    return QRectF(left / PerPixel, top / PerPixel, width / PerPixel, height / PerPixel);
}

// The buttons keep their place in fractions of a pixel, so that the layout
// reads back the twips it set.
double WidthInTwips(const PictureControl& control)
{
    return control.exactGeometry().width() * MainForm::TwipsPerPixel;
}

double LeftInTwips(const PictureControl& control)
{
    return control.exactGeometry().left() * MainForm::TwipsPerPixel;
}

void ShowHolderPicture(PictureControl& button, PictureControl& holder)
{
    button.setPicture(holder.picture(), holder.resourceId());
}

} // namespace

WindowSkin::WindowSkin(MainForm& form)
    : m_form(form)
{
}

void WindowSkin::DrawSkin()
{
    PaintFrame();
    PlaceTitleBar();
}

void WindowSkin::PaintFrame()
{
    // Both sizes are truncated to whole twips.
    const int w = m_form.width() * MainForm::TwipsPerPixel;
    const int h = m_form.height() * MainForm::TwipsPerPixel;
    constexpr int E = EdgeTwips;
    constexpr int T = TitleBandTwips;
    constexpr int R = RightColumnTwips;
    constexpr int B = BottomBandTopTwips;
    // Each piece pairs a target rectangle on the window with a source rectangle in the skin, both
    // as left, top, width, height in twips. For a window 9000 twips wide, the top edge covers 120
    // to 8880, stretched from the 120-wide slice at 120; the right-hand pieces read from x 570,
    // and the bottom ones from y 3180.
    struct Piece {
        std::array<int, 4> target;
        std::array<int, 4> source;
    };
    // Corners are copied, the edges between them stretched.
    const std::array<Piece, 8> pieces = {{
        {{0, 0, E, T}, {0, 0, E, T}},
        {{E, 0, w - 2 * E, T}, {E, 0, E, T}},
        {{w - E, 0, E, T}, {R, 0, E, T}},
        {{0, T, E, h - T - E}, {0, T, E, SideHeightTwips}},
        {{w - E, T, E, h - T - E}, {R, T, E, SideHeightTwips}},
        {{0, h - E, E, E}, {0, B, E, E}},
        {{E, h - E, w - 2 * E, E}, {E, B, E, E}},
        {{w - E, h - E, E, E}, {R, B, E, E}},
    }};
    const QPixmap skin = m_form.titleBar.Skin->picture();
    for (const Piece& piece : pieces) {
        const auto& [tx, ty, tw, th] = piece.target;
        const auto& [sx, sy, sw, sh] = piece.source;
        // toRect rounds both rectangles to whole pixels before painting.
        m_form.PaintPicture(skin, TwipsToPixels(tx, ty, tw, th).toRect(), TwipsToPixels(sx, sy, sw, sh).toRect());
    }
}

void WindowSkin::PlaceTitleBar()
{
    TitleBarControls& bar = m_form.titleBar;
    // The window always has its design's icon, though the window itself is
    // given it only after the first frame.
    MainForm::SetFormPicture(*bar.ImgIcon, QStringLiteral("icon"));
    bar.ImgIcon->setExactGeometry(TwipsToPixels(IconTwips, IconTwips, IconSizeTwips, IconSizeTwips));

    // Brought to the front of the window's own controls; the table picture
    // stays above them all.
    PictureControl& close = *bar.ImgClose[0];
    const double closeWidth = WidthInTwips(close);
    // For a window 9000 twips wide and a close button 300 wide: 9000 − 300 − 70 = 8630.
    const double closeLeft = m_form.width() * MainForm::TwipsPerPixel - closeWidth - CloseRightMarginTwips;
    close.setExactGeometry(
        TwipsToPixels(closeLeft, ButtonTopTwips, closeWidth, close.exactGeometry().height() * MainForm::TwipsPerPixel));
    ShowHolderPicture(close, *bar.ImgClose[TitleBarControls::NormalPicture]);
    close.stackUnder(m_form.table.Pic1);

    PictureControl& minimise = *bar.ImgMin[0];
    const double minWidth = WidthInTwips(minimise);
    // Continuing the example, a minimise button 300 wide gets left 8630 − 300 − 30 = 8300.
    minimise.setExactGeometry(TwipsToPixels(closeLeft - minWidth - ButtonGapTwips, ButtonTopTwips, minWidth,
                                            minimise.exactGeometry().height() * MainForm::TwipsPerPixel));
    ShowHolderPicture(minimise, *bar.ImgMin[TitleBarControls::NormalPicture]);
    minimise.stackUnder(m_form.table.Pic1);

    const double closeHeight = close.exactGeometry().height() * MainForm::TwipsPerPixel;
    // The drag label runs from 290 to minimise's left edge (8010 wide in the example), and is 50
    // twips taller than the close button.
    bar.LbMove->setGeometry(TwipsToPixels(DragBarLeftTwips, 0, LeftInTwips(minimise) - DragBarLeftTwips,
                                          closeHeight + DragBarBelowButtonsTwips)
                                .toRect());

    // Only the top-left corner is used, (300, 25) twips; the caption keeps its own size.
    bar.lcaption->move(TwipsToPixels(CaptionLeftTwips, ButtonTopTwips, 0, 0).topLeft().toPoint());
    SetTextColour(*bar.lcaption, Qt::white);
}
