/*
 * Routes pointer moves over the table's controls to hover handlers. The constructor registers each
 * control through Follow, which turns on mouse tracking, installs this object as the control's
 * event filter and stores one callback per control. eventFilter looks the callback up and runs it
 * through the handler guard, with the pointer in the control's own pixels. Hovers over avatars,
 * video and the bank button open the information popup or set flags in SocialState. A move over
 * the bare table Pic1 undoes them.
 */
#include "social/table_hover.h"

#include "core/information_popup.h"
#include "core/seams/prop_plugin_seam.h"
#include "core/seams/seat_video_seam.h"
#include "core/session_state.h"
#include "platform/handler_guard.h"
#include "social/social_state.h"
#include "social/table_control_parts.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"

#include <QLabel>
#include <QMouseEvent>
#include <QtGlobal>

#include <cmath>

namespace {

constexpr int TwipsPerPixel = MainForm::TwipsPerPixel;
constexpr int StartButton = 2;
constexpr int SeatCount = 4;
// A hovered hand tile stands this many pixels above the row; the strip it
// left below it still counts as the tile.
constexpr int LiftPixels = 10;

// Where the popup's top lies, as a share of the table's height.
constexpr double OtherSeatsTop = 0.11;
constexpr double OwnSeatTop = 0.42;
constexpr double OwnSeatTopSmall = 0.3;

const char* const DiceTooltip = "骰子加倍 ×";
const char* const WealthTooltip = "财富加倍 ×";
const char* const BankTooltip = "单击打开您的道具仓库";
const char* const Male = "男";
const char* const Female = "女";

// Fifteen significant digits in 'g' form, so 1200 gives 1200 and 1234.5 gives 1234.5, without
// trailing zeros.
QString NumberText(double value)
{
    return QString::number(value, 'g', 15);
}

// Strict on every edge: a pointer at x 0, or at x equal to the width, is outside.
bool Inside(QPoint pos, int width, int height)
{
    return pos.x() > 0 && width > pos.x() && pos.y() > 0 && height > pos.y();
}

} // namespace

TableHover::TableHover(const TableHoverParts& parts)
    : m_parts(parts)
{
    MainForm& form = m_parts.form;
    // A seat's avatar, money, level and name controls share one callback with that seat captured.
    for (int16_t seat = 0; seat < SeatCount; ++seat) {
        const auto popup = [this, seat](QPoint) { Tou_MouseMove(seat); };
        Follow(*form.seats.Tou[seat], popup);
        Follow(*form.seats.Cash[seat], popup);
        Follow(*form.seats.Level[seat], popup);
        Follow(*form.seats.Nid[seat], popup);
    }
    Follow(*form.table.imgBeishu, [this](QPoint) { imgBeishu_MouseMove(); });
    Follow(*form.table.lblDifen, [this](QPoint) { imgBeishu_MouseMove(); });
    Follow(*form.table.Imgwealth, [this](QPoint) { Imgwealth_MouseMove(); });
    Follow(*form.table.lbwealth, [this](QPoint) { Imgwealth_MouseMove(); });
    Follow(*form.toolbar.Bank, [this](QPoint) { Bank_MouseMove(); });
    form.toolbar.Bank->setToolTip(QString::fromUtf8(BankTooltip));
    // The button's own picture, until the pointer comes over it.
    m_parts.pictures.LoadGifResource(BankPicture, *form.toolbar.Bank);
    connect(form.toolbar.Bank, &PictureControl::clicked, this,
            [this] { m_parts.guard.RunHandler([this] { Bank_Click(); }); });
    Follow(*form.seats.imgLocation, [this](QPoint) { imgLocation_MouseMove(); });
    // Only seats 1 to 3 have vshow pictures here; the own seat's camera is Proponeself.
    for (int seat = 1; seat < SeatCount; ++seat)
        Follow(*form.video.vshow[seat], [this, seat](QPoint pos) { vshow_MouseMove(seat, pos); });
    Follow(*form.video.Proponeself, [this](QPoint pos) { Proponeself_MouseMove(pos); });
    Follow(*form.table.Pic1, [this](QPoint pos) { Pic1_MouseMove(pos); });
}

void TableHover::Follow(QWidget& control, std::function<void(QPoint)> onMove)
{
    // Moves arrive without a button held; a control's moves stay its own
    // instead of also reaching the table under it.
    control.setMouseTracking(true);
    // The table picture is left to propagate, so its moves still reach its parent.
    if (&control != m_parts.form.table.Pic1)
        control.setAttribute(Qt::WA_NoMousePropagation);
    control.installEventFilter(this);
    m_moves.insert(&control, std::move(onMove));
}

bool TableHover::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseMove)
        return false;
    const auto found = m_moves.constFind(watched);
    if (found == m_moves.constEnd())
        return false;
    const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
    const std::function<void(QPoint)>& onMove = found.value();
    m_parts.guard.RunHandler([&] { onMove(pos); });
    // Never swallows the move, so the control still handles it after the callback.
    return false;
}

void TableHover::Tou_MouseMove(int16_t seat)
{
    if (seat < 0 || seat >= SeatCount) {
        qWarning("information popup of seat %d: no such seat", seat);
        return;
    }
    // A popup already open stays until the pointer crosses the table.
    if (m_parts.information.isVisible())
        return;
    const PlayerDetail& player = m_parts.Detail[static_cast<std::size_t>(seat)];
    // An empty username marks an empty seat, which gets no popup.
    if (player.username.isEmpty())
        return;
    PlaceInformation(seat);
    Information& popup = m_parts.information;
    popup.SetInf(0, player.username);
    // Any Sex other than 0 picks the Male text.
    popup.SetInf(1, QString::fromUtf8(player.Sex != 0 ? Male : Female));
    popup.SetInf(2, player.Region);
    popup.SetInf(3, NumberText(player.Points));
    popup.SetInf(4, NumberText(player.Credit));
    popup.SetInf(5, QString::number(player.Logins));
    popup.SetInf(6, QString::number(player.Disconnects));
    popup.SetInf(7, QString::number(player.Wins));
    popup.SetInf(8, QString::number(player.Losses));
    popup.show();
}

void TableHover::PlaceInformation(int16_t seat)
{
    // Worked in the window's twips, as the layout was designed.
    const MainForm& form = m_parts.form;
    const QRect table = form.table.Pic1->geometry();
    const double tableLeft = (form.x() + table.left()) * double(TwipsPerPixel);
    const double tableTop = (form.y() + table.top()) * double(TwipsPerPixel);
    const double tableWidth = table.width() * double(TwipsPerPixel);
    const double tableHeight = table.height() * double(TwipsPerPixel);
    // Worked example: a form at (100, 50) and a table at (0, 0), 800 by 600 pixels, give a table
    // of 1500, 750, 12000 by 9000 twips. Seat 2 adds llround(12000) / 3 = 4000 to the left and
    // 0.11 × 9000 to the top, giving 5500 and 1740, or pixel (366, 116). The product is divided as
    // a whole number, so a 12001-twip width gives 8000 for seat 3.
    double left = tableLeft;
    double top = 0;
    if (seat == 0) {
        // A horizontal scale below 1 lifts the own popup to 0.3 of the table's height. At scale 1
        // it tops at 750 + 0.42 × 9000 = 4530, which is pixel 302.
        top = tableTop + (m_parts.scale.ScaleX < 1.0f ? OwnSeatTopSmall : OwnSeatTop) * tableHeight;
    } else {
        // The three popups start at the left edge, a third and two thirds of the table.
        left += static_cast<double>(std::llround((seat - 1) * tableWidth) / 3);
        top = tableTop + OtherSeatsTop * tableHeight;
    }
    m_parts.information.move(static_cast<int>(std::floor(left / TwipsPerPixel)),
                             static_cast<int>(std::floor(top / TwipsPerPixel)));
}

void TableHover::imgBeishu_MouseMove()
{
    if (m_parts.session.DiceMultiple == 0)
        return;
    TableControls& table = m_parts.form.table;
    // Rebuilt on each move from the label's current text, so the tooltip follows changes of the
    // multiple.
    const QString tip = QString::fromUtf8(DiceTooltip) + table.lblDifen->text();
    table.imgBeishu->setToolTip(tip);
    table.lblDifen->setToolTip(tip);
}

void TableHover::Imgwealth_MouseMove()
{
    if (m_parts.session.WealthMultiple == 0)
        return;
    TableControls& table = m_parts.form.table;
    const QString tip = QString::fromUtf8(WealthTooltip) + table.lbwealth->text();
    table.Imgwealth->setToolTip(tip);
    table.lbwealth->setToolTip(tip);
}

void TableHover::Bank_MouseMove()
{
    // The flag stops the hover picture from being reloaded on every move over the button.
    if (m_parts.social.BankHover)
        return;
    m_parts.social.BankHover = true;
    m_parts.pictures.LoadGifResource(BankHoverPicture, *m_parts.form.toolbar.Bank);
}

void TableHover::imgLocation_MouseMove()
{
    BankBackToNormal();
}

void TableHover::BankBackToNormal()
{
    if (!m_parts.social.BankHover)
        return;
    m_parts.social.BankHover = false;
    m_parts.pictures.LoadGifResource(BankPicture, *m_parts.form.toolbar.Bank);
}

void TableHover::Bank_Click()
{
    // Acts only with the plug-in's state at 1 or above; otherwise the click does nothing.
    if (m_parts.props.Prop_GameDllState() >= 1)
        m_parts.props.setbankstate(0);
}

void TableHover::vshow_MouseMove(int seat, QPoint pos)
{
    if (seat < 1 || seat >= SeatCount)
        return;
    // No enlarging while the popup is open or while the seat is empty.
    if (m_parts.information.isVisible() || m_parts.Detail[static_cast<std::size_t>(seat)].username.isEmpty())
        return;
    const QWidget& picture = *m_parts.form.video.vshow[static_cast<std::size_t>(seat)];
    if (Inside(pos, picture.width(), picture.height()))
        AskEnlargedVideo(static_cast<int16_t>(seat));
}

void TableHover::Proponeself_MouseMove(QPoint pos)
{
    if (m_parts.information.isVisible())
        return;
    const QLabel& frame = *m_parts.form.video.Proponeself;
    if (Inside(pos, frame.width(), frame.height()))
        AskEnlargedVideo(0);
}

void TableHover::AskEnlargedVideo(int16_t seat)
{
    // Once per visit: the next ask waits until the pointer crossed the table.
    if (m_parts.props.Prop_GameDllState() <= 0 || m_parts.social.VideoEnlargeAsked)
        return;
    // The flag is set before asking, so an ask the plug-in refuses is not repeated until
    // TakeEnlargedVideoAway clears it.
    m_parts.social.VideoEnlargeAsked = true;
    // Stored as seat + 1, so 0 means none; seat 2 is kept as 3.
    if (m_parts.props.ShowCbVideo(seat, true, 0))
        m_parts.social.EnlargedVideoSeat = static_cast<int16_t>(seat + 1);
}

void TableHover::TakeEnlargedVideoAway()
{
    // Cleared even when no video was enlarged, so the next hover may ask again.
    m_parts.social.VideoEnlargeAsked = false;
    const int16_t shown = m_parts.social.EnlargedVideoSeat;
    // Only 1 to 4 name a seat, and the plug-in is told to shrink seat stored - 1.
    if (shown < 1 || shown > SeatCount)
        return;
    m_parts.props.ShowCbVideo(static_cast<int16_t>(shown - 1), false, 0);
    m_parts.social.EnlargedVideoSeat = 0;
}

void TableHover::Pic1_MouseMove(QPoint pos)
{
    m_parts.toolbar.ResetButtonHovers();
    // A raised tile is lowered only while the start button is latched and the player is not a
    // spectator.
    if (m_parts.session.ButtonLatched[StartButton] && !m_parts.spectatorMode)
        LowerRaisedHandTile(pos);
    if (m_parts.information.isVisible())
        m_parts.information.hide();
    BankBackToNormal();
    TakeEnlargedVideoAway();
    QLabel& tip = *m_parts.form.video.Tiplbl;
    if (m_parts.video.OwnCameraOn() && !tip.isHidden())
        tip.hide();
    const std::array<int, 2> paoPictures{PaoAcceptPicture, PaoDeclinePicture};
    for (std::size_t i = 0; i < paoPictures.size(); ++i) {
        PictureControl& button = *m_parts.form.claims.img_pao[i];
        // Every move over the table lands here; a button already showing its
        // own picture keeps it.
        if (button.resourceId() != paoPictures[i])
            m_parts.pictures.LoadGifResource(paoPictures[i], button);
    }
}

void TableHover::LowerRaisedHandTile(QPoint pos)
{
    const SeatRecord& own = m_parts.custom[0];
    // A raised tile's top is exactly HandY - 10; tiles at any other height are skipped.
    const int raised = own.HandY - LiftPixels;
    const int end = std::min<int>(own.FirstConcealed + own.ConcealedCount, HandSlotCount);
    // The concealed slots are clamped to 0..HandSlotCount, and an image index outside the tile
    // table is skipped.
    for (int slot = std::max<int>(own.FirstConcealed, 0); slot < end; ++slot) {
        const int image = own.Hand[static_cast<std::size_t>(slot)].ImageIndex;
        if (image < 0 || image >= TableControls::TileCount)
            continue;
        PictureControl& tile = *m_parts.form.table.MJ_Image[static_cast<std::size_t>(image)];
        const QRect box = tile.geometry();
        if (box.top() != raised)
            continue;
        // The tile's box reaches down 10 pixels below its bottom, and its edges count as away.
        // Example: with HandY 500 and a tile at top 490, left 200, 40 by 60, y 545 is inside (490
        // < 545 < 560) and keeps it raised. A y of 565, or an x of 200, lowers it.
        const bool away = pos.x() <= box.left() || pos.x() >= box.left() + box.width() || pos.y() <= box.top()
                          || pos.y() >= box.top() + box.height() + LiftPixels;
        if (!away)
            continue;
        // Back to the row's height at its exact left; only the first raised tile found is handled.
        tile.moveExact(tile.exactGeometry().left(), own.HandY);
        return;
    }
}
