/*
 * Places and sizes the table's per-player widgets at start-up. Each widget gets a design position
 * on the 1024 x 768 table, multiplied by the screen scale. Several widgets are placed from a
 * neighbour's exact geometry, so the neighbour must be placed first. The code also resets the
 * session's toolbar latch and hover state and some per-hand flags. TableLayout holds references to
 * the form, session, scale, pictures and props, so those objects must outlive it.
 */
#include "table/table_layout.h"

#include "core/session_state.h"
#include "social/seams/prop_host_seam.h"
#include "ui/fonts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"

#include <QFont>
#include <QLabel>

#include <array>

namespace {

constexpr int ToolbarButtons = 9;
constexpr int StartButton = 2;

struct Point {
    float x, y;
};

constexpr std::array<Point, 4> AvatarPlaces = {{{10, 668}, {7, 15}, {350, 15}, {693, 15}}};
constexpr std::array<float, 4> VideoFrameLefts = {0, 0, 342, 685};
constexpr std::array<Point, 4> VideoShowPlaces = {{{104, 688}, {32, 80}, {380, 80}, {720, 80}}};
constexpr std::array<float, 4> LabelLefts = {181, 165, 509, 852};
// Name, cash and level label tops for each seat; the own seat's labels sit near the bottom.
constexpr std::array<std::array<float, 3>, 4> LabelTops = {{{700, 724, 744}, {15, 40, 64}, {15, 40, 64}, {15, 40, 64}}};
constexpr std::array<Point, 4> ReadyPlaces = {{{460, 630}, {60, 280 + 50}, {460, 100}, {900, 280 + 50}}};

void MoveLabel(QWidget& label, double left, double top)
{
    // Labels take integer pixels, so scaled positions are rounded here.
    label.move(qRound(left), qRound(top));
}

} // namespace

TableLayout::TableLayout(MainForm& form, SessionState& session, const ScreenScale& scale, PictureLoader& pictures,
                         const PictureIdTables& pictureIds, PropHostSeam& props, OwnCamera& camera)
    : m_form(form)
    , m_session(session)
    , m_scale(scale)
    , m_pictures(pictures)
    , m_pictureIds(pictureIds)
    , m_props(props)
    , m_camera(camera)
{
}

void TableLayout::LayoutPlayerPanels()
{
    MainForm& form = m_form;
    const double sx = m_scale.ScaleX;
    const double sy = m_scale.ScaleY;

    form.table.Img_bg->hide();
    m_session.SeatingChanged = true;

    // Wild-tile panel: the panel and the wild tile keep their size on both screens.
    const QSizeF panel = form.table.CuiBo->size();
    // The panel keeps its own size and only its position is scaled. At sx = 0.8 it lands at x =
    // 712.
    form.table.CuiBo->setExactGeometry(QRectF(890 * sx, 100 * sy, panel.width(), panel.height()));
    const QRectF cuibo = form.table.CuiBo->exactGeometry();
    // The wild tile is placed relative to the panel, so the panel must be moved first. Its offset
    // and size are not scaled.
    form.table.CB_Image->setExactGeometry(QRectF(cuibo.left() + 20, cuibo.top() + 59, 36, 56));
    const QRectF wild = form.table.CB_Image->exactGeometry();
    // The two tiles follow in a row after the wild tile. At sx = 0.8 and a wild tile at x = 732,
    // the first starts at 732 + 36 + 4 = 772 and the second at its right edge.
    form.table.imgPiZi[0]->setExactGeometry(QRectF(wild.right() + 5 * sx, wild.top(), 33 * sx, 49 * sy));
    form.table.imgPiZi[1]->setExactGeometry(
        QRectF(form.table.imgPiZi[0]->exactGeometry().right(), wild.top(), 33 * sx, 49 * sy));
    for (PictureControl* tile : {form.table.CB_Image, form.table.imgPiZi[0], form.table.imgPiZi[1]}) {
        tile->raise();
        tile->hide();
    }

    // The own avatar is larger than the three others.
    form.seats.Tou[0]->setExactGeometry(QRectF(AvatarPlaces[0].x * sx, AvatarPlaces[0].y * sy, 85 * sx, 90 * sy));
    form.seats.Tou[0]->show();
    for (int i = 1; i < 4; ++i) {
        form.seats.Tou[i]->setExactGeometry(QRectF(AvatarPlaces[i].x * sx, AvatarPlaces[i].y * sy, 70 * sx, 62 * sy));
        form.seats.Tou[i]->show();
    }

    for (int s = 1; s < 4; ++s) {
        // Frame tops stay at 3 pixels at any scale.
        form.video.ImgKuang[s]->setExactGeometry(QRectF(VideoFrameLefts[s] * sx, 3, 126 * sx, 105 * sy));
        form.video.ImgKuang[s]->hide();
    }
    form.video.PicLocal[0]->setExactGeometry(QRectF(9 * sx, 742 * sy, 87 * sx, 17 * sy));
    for (int s = 1; s < 4; ++s) {
        const QRectF frame = form.video.ImgKuang[s]->exactGeometry();
        // Each name bar starts at its frame's right edge, so the frames are placed before the name
        // bars.
        form.video.PicLocal[s]->setExactGeometry(QRectF(frame.right(), 88 * sy, 145 * sx, 17 * sy));
    }
    for (int s = 0; s < 4; ++s)
        form.video.PicLocal[s]->hide();
    for (int s = 1; s < 4; ++s) {
        const QRectF frame = form.video.ImgKuang[s]->exactGeometry();
        // Every video view uses frame 1's height, less the 5-pixel insets top and bottom.
        const double height = form.video.ImgKuang[1]->exactGeometry().height() - 10 * sy;
        form.video.vshow[s]->setGeometry(qRound(frame.left() + 5 * sx), qRound(frame.top() + 5 * sy),
                                   qRound(frame.width() - 10 * sx), qRound(height));
        form.video.vshow[s]->hide();
    }
    for (int s = 0; s < 4; ++s) {
        form.video.ImgShow[s]->setExactGeometry(QRectF(VideoShowPlaces[s].x * sx, VideoShowPlaces[s].y * sy, 16 * sx, 14 * sy));
        form.video.ImgShow[s]->hide();
    }
    for (PictureControl* button : form.video.ImCmd)
        button->setCursor(form.video.ImCmd[0]->cursor());
    if (sx < 1) {
        // On a smaller screen the buttons' designer geometry is scaled and their pictures are
        // stretched to fit. At full scale they keep their designer geometry.
        for (PictureControl* button : form.video.ImCmd) {
            const QRect design = button->geometry();
            button->setStretch(true);
            button->setExactGeometry(
                QRectF(design.left() * sx, design.top() * sy, design.width() * sx, design.height() * sy));
        }
    }

    // Button 0 is sized and given its picture but is not shown here. Buttons 1..8 are shown and
    // raised.
    for (int i = 0; i < ToolbarButtons; ++i) {
        PictureControl& button = *form.toolbar.AnNiu[i];
        if (i > 0) {
            button.show();
            button.raise();
        }
        m_session.ButtonLatched[i] = false;
        m_session.ButtonHover[i] = false;
        button.resizeExact((i == 0 ? 50 : 60) * sx, 30 * sy);
        // Picture entries skip 6 and 7: i = 0, 1, 2 use 0, 2, 4, and i = 3..8 use 8..18.
        const int entry = i < 3 ? 2 * i : 2 * i + 2;
        m_pictures.LoadGifResource(m_pictureIds.ButtonPicIds[entry], button);
    }
    // The start button's latch is set after the loop has cleared every latch.
    m_session.ButtonLatched[StartButton] = true;
    form.toolbar.AnNiu[0]->moveExact(573 * sx, 730 * sy);
    form.toolbar.AnNiu[1]->moveExact(648 * sx, 699 * sy);
    // Buttons 2..4 follow button 1 at 70 * sx steps on its row, so each button is moved after the
    // one before it. At sx = 1 the lefts are 648, 718, 788 and 858.
    for (int i = 2; i <= 4; ++i)
        form.toolbar.AnNiu[i]->moveExact(form.toolbar.AnNiu[i - 1]->exactGeometry().left() + 70 * sx, form.toolbar.AnNiu[1]->exactGeometry().top());
    // Button 5 starts a second row under button 1, and buttons 6..8 follow it the same way.
    form.toolbar.AnNiu[5]->moveExact(form.toolbar.AnNiu[1]->exactGeometry().left(), form.toolbar.AnNiu[1]->exactGeometry().top() + 32 * sy);
    for (int i = 6; i <= 8; ++i)
        form.toolbar.AnNiu[i]->moveExact(form.toolbar.AnNiu[i - 1]->exactGeometry().left() + 70 * sx, form.toolbar.AnNiu[5]->exactGeometry().top());

    for (int i = 1; i < 4; ++i) {
        form.seats.Nid[i]->show();
        form.seats.Cash[i]->show();
        form.seats.Level[i]->show();
        // A smaller screen uses an 8-point font for the cash and level labels, including the own
        // seat's level label.
        if (sx < 1) {
            SetPointSize(*form.seats.Cash[i], 8);
            SetPointSize(*form.seats.Level[i], 8);
        }
    }
    if (sx < 1)
        SetPointSize(*form.seats.Level[0], 8);
    m_session.WindDrawPending = false;
    LayoutSeatInfoLabels();
    m_session.HandActive = false;

    for (int i = 1; i < 4; ++i)
        form.seats.OK[i]->hide();
    for (int i = 0; i < 4; ++i)
        form.seats.OK[i]->moveExact(ReadyPlaces[i].x * sx, ReadyPlaces[i].y * sy);

    m_props.ResetPropScore();

    // The bank button is scaled only on a smaller screen. Its position is always scaled.
    if (sx < 1)
        form.toolbar.Bank->resizeExact(54 * sx, 31 * sy);
    else
        form.toolbar.Bank->resizeExact(54, 31);
    form.toolbar.Bank->moveExact(699 * sx, 658 * sy);
    form.toolbar.Bank->show();
    form.toolbar.Bank->raise();
}

void TableLayout::LayoutSeatInfoLabels()
{
    MainForm& form = m_form;
    const double sx = m_scale.ScaleX;
    const double sy = m_scale.ScaleY;
    for (int i = 0; i < 4; ++i) {
        // Each seat's name, cash and level labels share a left edge and use that seat's three rows
        // of tops.
        MoveLabel(*form.seats.Nid[i], LabelLefts[i] * sx, LabelTops[i][0] * sy);
        MoveLabel(*form.seats.Cash[i], LabelLefts[i] * sx, LabelTops[i][1] * sy);
        MoveLabel(*form.seats.Level[i], LabelLefts[i] * sx, LabelTops[i][2] * sy);
    }
    MoveLabel(*form.seats.Location, 760 * sx, 668 * sy);
    form.toolbar.imgword1->setExactGeometry(QRectF(640 * sx, 659 * sy, 57 * sx, 13 * sy));
    form.toolbar.imgword2->setExactGeometry(QRectF(640 * sx, 675 * sy, 57 * sx, 13 * sy));
    // The location strip's picture is stretched to the scaled strip size.
    form.seats.imgLocation->setStretch(true);
    form.seats.imgLocation->setExactGeometry(QRectF(632 * sx, 654 * sy, 394 * sx, 39 * sy));
}
