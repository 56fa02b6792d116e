#include "table/table_display.h"

#include "anigif/uc_ani_gif.h"
#include "core/link_state.h"
#include "ui/main_form.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "social/prop_host_state.h"
#include "table/seat_record.h"
#include "table/wall_geometry.h"

namespace {

void SetWallSizes(TableDisplayParts& parts)
{
    const auto sizes = WallTileSizes(parts.ScaleX, parts.ScaleY);
    for (int side = 0; side < 4; ++side) {
        parts.table.TileWidth[side] = sizes[side].width;
        parts.table.TileHeight[side] = sizes[side].height;
    }
}

template <typename Controls>
void HideAll(const Controls& controls)
{
    for (QWidget* control : controls)
        control->hide();
}

// The stacking of the wall: nearer stacks cover farther ones and every upper
// tile covers its lower tile.
void StackWall(MainForm& form)
{
    auto tile = [&form](int index) { return form.MJ_Image[index]; };
    tile(102)->raise();
    for (int k = 1; k < StacksPerSide; ++k) {
        tile(2 * k)->raise();
        tile(2 * k + 1)->lower();
        tile(68 + 2 * k)->raise();
        tile(69 + 2 * k)->lower();
        tile(103 + 2 * k)->raise();
        tile(102 + 2 * k)->raise();
    }
    tile(0)->raise();
    tile(2)->raise();
    for (int j = 0; j < StacksPerSide; ++j) {
        tile(67 - 2 * j)->raise();
        tile(66 - 2 * j)->raise();
    }
    tile(69)->lower();
    tile(71)->lower();
}

} // namespace

void ClearHandDisplay(TableDisplayParts& parts)
{
    MainForm& form = parts.form;
    parts.tick.LastDiscardImage = -1;
    parts.tick.BlinkImage = -1;
    SetWallSizes(parts);
    HideAll(form.MJ_Image);
    for (PictureControl* button : form.Operation) {
        button->setEnabled(false);
        button->hide();
    }
    for (QByteArray& name : parts.link.ServerSeatName)
        name.clear();
    form.CB_Image->hide();
    HideAll(form.imgPiZi);
    if (!parts.SpectatorMode)
        form.Zhuang->setText(QString());
}

void ResetTableDisplay(TableDisplayParts& parts)
{
    MainForm& form = parts.form;
    HideAll(form.MJ_Image);
    form.Time_Img->hide();
    form.Number->hide();
    HideAll(form.Operation);
    HideAll(form.img_pao);
    form.ZhiNan->hide();
    form.Host->hide();
    form.Zhuang->hide();
    HideAll(form.Chi);
    HideAll(form.Gang);

    SetWallSizes(parts);
    // Positions are placed in wall order; the stacking is applied afterwards
    // in the order that gives the overlaps.
    const auto wall = WallLayout(parts.ScaleX, parts.ScaleY);
    for (int i = 0; i < WallTiles; ++i)
        form.MJ_Image[i]->setExactGeometry(wall[i]);
    StackWall(form);

    const auto origins = SeatOriginsAt(parts.ScaleX, parts.ScaleY);
    for (int seat = 0; seat < 4; ++seat) {
        SeatRecord& record = parts.table.custom[seat];
        record.HandX = origins[seat].HandX;
        record.HandY = origins[seat].HandY;
        record.PoolX = origins[seat].PoolX;
        record.PoolY = origins[seat].PoolY;
        record.PoolOriginX = record.PoolX;
        record.PoolOriginY = record.PoolY;
    }
    parts.table.WinsThisHand = 0;
    parts.table.ExpectedWinners = 0;

    const QRect animation(qRound(420 * parts.ScaleX), qRound(270 * parts.ScaleY), qRound(150 * parts.ScaleX),
                          qRound(150 * parts.ScaleY));
    form.bombPlayer->setAnimatedGIF(GifPicture());
    form.Img_bg->hide();
    form.bombPlayer->setGeometry(animation);
    form.Img_bg->setExactGeometry(QRectF(420 * parts.ScaleX, 270 * parts.ScaleY, 150 * parts.ScaleX,
                                         150 * parts.ScaleY));

    parts.props = PropHostState{};
    form.Bank->show();
    form.Bank->raise();

    form.lblDifen->setText(QStringLiteral("1"));
    form.lblDifen->hide();
    HideAll(form.imgsezi);
    form.imgBeishu->hide();
    HideAll(form.lbfont);
    if (parts.session.WealthMultiple == 0) {
        form.lbwealth->setText(QStringLiteral("1"));
        form.lbwealth->hide();
        form.Imgwealth->hide();
    }
}
