/*
 * Resets the table's controls between hands. ClearHandDisplay forgets the last and the blinking
 * discard, refreshes the wall tile sizes and hides the tiles, claim buttons and wild-tile
 * pictures. ResetTableDisplay hides every per-hand control, places the wall tiles by WallLayout
 * and stacks them with StackWall, sets each seat's hand and pool origins, zeroes the win counters
 * and resets the multiplier displays. Both call SetWallSizes, so TileWidth and TileHeight in
 * TableState follow the current ScaleX and ScaleY after either.
 */
#include "table/table_display.h"

#include "anigif/uc_ani_gif.h"
#include "core/link_state.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "protocol/launch_line.h"
#include "social/seams/chat_window_seam.h"
#include "social/seams/prop_host_seam.h"
#include "table/seat_record.h"
#include "table/wall_geometry.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QLabel>

namespace {

// Takes any range of control pointers that convert to QWidget*, such as a std::array of picture
// controls.
template <typename Controls>
void HideAll(const Controls& controls)
{
    for (QWidget* control : controls)
        control->hide();
}

// The stacking of the wall: nearer stacks cover farther ones and every upper
// tile covers its lower tile.
void StackWall(TableControls& table)
{
    // raise() puts a control above all its siblings and lower() below them all, so where a control
    // is moved twice the later call decides; the order of these calls is the stacking.
    auto tile = [&table](int index) { return table.MJ_Image[index]; };
    tile(102)->raise();
    // On the side starting at 0 and the side starting at 68, each stack after the first raises its
    // even control and lowers its odd one, so the even control lies on top.
    for (int k = 1; k < StacksPerSide; ++k) {
        tile(2 * k)->raise();
        tile(2 * k + 1)->lower();
        tile(68 + 2 * k)->raise();
        tile(69 + 2 * k)->lower();
        // On the side starting at 102 both controls are raised, the lower index last, so it ends
        // above its partner and above every stack raised before it.
        tile(103 + 2 * k)->raise();
        tile(102 + 2 * k)->raise();
    }
    // Raised after the loop, so controls 0 and 2 end above every control the loop raised.
    tile(0)->raise();
    tile(2)->raise();
    // The side starting at 34 is raised from its high end down, so stacks with lower indexes cover
    // those with higher ones, and in each stack the even control ends on top.
    for (int j = 0; j < StacksPerSide; ++j) {
        tile(67 - 2 * j)->raise();
        tile(66 - 2 * j)->raise();
    }
    // Lowered as the last step, so controls 69 and 71 end beneath all siblings, below the odd
    // controls lowered in the first loop.
    tile(69)->lower();
    tile(71)->lower();
}

} // namespace

TableDisplay::TableDisplay(MainForm& form, TableState& table, TickState& tick, LinkState& link,
                           SessionState& session, const ScreenScale& scale, const LaunchSettings& launch,
                           PropHostSeam& props, ChatWindowSeam& chat)
    : m_form(form)
    , m_table(table)
    , m_tick(tick)
    , m_link(link)
    , m_session(session)
    , m_scale(scale)
    , m_launch(launch)
    , m_props(props)
    , m_chat(chat)
{
}

// Copies the four sides' tile sizes for the current scale into TableState, where the wind draw and
// the meld layouts read TileWidth and TileHeight.
void TableDisplay::SetWallSizes()
{
    const auto sizes = WallTileSizes(m_scale.ScaleX, m_scale.ScaleY);
    for (int side = 0; side < 4; ++side) {
        m_table.TileWidth[side] = sizes[side].width;
        m_table.TileHeight[side] = sizes[side].height;
    }
}

void TableDisplay::ClearHandDisplay()
{
    MainForm& form = m_form;
    // -1 stands for no tile image, both for the last discard and for the blinking tile.
    m_tick.LastDiscardImage = -1;
    m_tick.BlinkImage = -1;
    SetWallSizes();
    HideAll(form.table.MJ_Image);
    for (PictureControl* button : form.claims.Operation) {
        button->setEnabled(false);
        button->hide();
    }
    for (QByteArray& name : m_link.ServerSeatName)
        name.clear();
    form.table.CB_Image->hide();
    HideAll(form.table.imgPiZi);
    // In spectator mode the dealer plate keeps its text.
    if (!m_launch.SpectatorMode)
        form.table.Zhuang->setText(QString());
}

void TableDisplay::ResetTableDisplay()
{
    MainForm& form = m_form;
    const float sx = m_scale.ScaleX;
    const float sy = m_scale.ScaleY;
    HideAll(form.table.MJ_Image);
    form.claims.Time_Img->hide();
    form.claims.Number->hide();
    HideAll(form.claims.Operation);
    HideAll(form.claims.img_pao);
    form.table.ZhiNan->hide();
    form.table.Host->hide();
    form.table.Zhuang->hide();
    HideAll(form.claims.Chi);
    HideAll(form.claims.Gang);
    m_chat.HideChatHistory();

    SetWallSizes();
    // Positions are placed in wall order; the stacking is applied afterwards
    // in the order that gives the overlaps.
    const auto wall = WallLayout(sx, sy);
    for (int i = 0; i < WallTiles; ++i)
        form.table.MJ_Image[i]->setExactGeometry(wall[i]);
    StackWall(form.table);

    // Pool origins are copied from the pool positions, so the starting point is kept apart from
    // PoolX and PoolY.
    const auto origins = SeatOriginsAt(sx, sy);
    for (int seat = 0; seat < 4; ++seat) {
        SeatRecord& record = m_table.custom[seat];
        record.HandX = origins[seat].HandX;
        record.HandY = origins[seat].HandY;
        record.PoolX = origins[seat].PoolX;
        record.PoolY = origins[seat].PoolY;
        record.PoolOriginX = record.PoolX;
        record.PoolOriginY = record.PoolY;
    }
    // Both start each hand at zero; TableHandWins reads them and TableSeatMelds::CountOperation
    // raises WinsThisHand.
    m_table.WinsThisHand = 0;
    m_table.ExpectedWinners = 0;

    // The animation area is 420, 270, 150 by 150 in design units, scaled; the GIF player gets a
    // rounded QRect, the background picture exact fractional geometry.
    const QRect animation(qRound(420 * sx), qRound(270 * sy), qRound(150 * sx),
                          qRound(150 * sy));
    form.table.bombPlayer->setAnimatedGIF(GifPicture());
    form.table.Img_bg->hide();
    form.table.bombPlayer->setGeometry(animation);
    form.table.Img_bg->setExactGeometry(QRectF(420 * sx, 270 * sy, 150 * sx,
                                         150 * sy));

    m_props.ResetPropHandFlags();
    form.toolbar.Bank->show();
    form.toolbar.Bank->raise();

    form.table.lblDifen->setText(QStringLiteral("1"));
    form.table.lblDifen->hide();
    HideAll(form.table.imgsezi);
    form.table.imgBeishu->hide();
    HideAll(form.table.lbfont);
    // A wealth multiple other than 0 leaves its label and picture as they are.
    if (m_session.WealthMultiple == 0) {
        form.table.lbwealth->setText(QStringLiteral("1"));
        form.table.lbwealth->hide();
        form.table.Imgwealth->hide();
    }
}
