/*
 * Handles the start of a hand and the round-setup frame. HandStart sends any parked prop frames
 * and resets the session flags for a new hand. It then rolls the dice from the dealer's seat,
 * derives the wall pointers from them, and shows the doubling and the table marks. RoundSetup
 * latches and disables the setup buttons, resets the table, and records the dealer seat, wild
 * tile, indicator tile and two dice. The dealer is found by matching the frame's seat against the
 * seat bits in table.custom, so seating must have assigned those bits first.
 */
#include "dispatch/dispatcher.h"

#include "core/frame_transport.h"
#include "core/leave_dialogs.h"
#include "core/link_state.h"
#include "core/seams/seat_video_seam.h"
#include "core/seams/table_seam.h"
#include "core/session_state.h"
#include "core/tick_state.h"
#include "protocol/frame_reader.h"
#include "protocol/launch_line.h"
#include "protocol/tiles.h"
#include "table/seat_record.h"
#include "table/start_of_hand.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

#include <QLabel>

namespace {

constexpr int DoublingByte = 16;
constexpr int16_t LowestDie = 1;
constexpr int16_t HighestDie = 6;
// Four sides of 17 stacks, two tiles each, make the 136 tiles of the wall.
constexpr int WallSides = 4;
constexpr int StacksPerWallSide = 17;
constexpr int WallTileCount = 136;
constexpr int ClaimButtons = 5;
constexpr int PicturesPerClaimButton = 3;
constexpr int SetupButtons = 3;
// The dealer's wind by the index of its seat bit.
const char* const DealerWinds = "北西南东";

} // namespace

void Dispatcher::ShowDealerWind(uint8_t seatBit)
{
    // The UTF-8 text is converted before indexing, so an index from 0 to 3 picks one whole
    // character, not one byte of it.
    m_parts.form.table.Zhuang->setText(QString::fromUtf8(DealerWinds).at(BitToIndex(seatBit & 0x0F)));
}

void Dispatcher::HandStart(CommandInfo& info)
{
    SessionState& session = m_parts.session;
    LinkState& link = m_parts.link;
    TableState& table = m_parts.table;

    m_parts.seatVideo.StartLocalVideo();
    m_parts.seatVideo.LoginVideoServer(m_parts.launch.ServerHost);
    // A slot goes out only when it holds a command and its flag is clear.
    SendParkedPropFrame(link.ParkedPropA, link.ParkPropA);
    SendParkedPropFrame(link.ParkedPropB, link.ParkPropB);
    link.ParkPropA = false;

    session.HoldPlayerLeave = false;
    session.HandOpen = 1;
    session.ShuffleEnabled = false;
    session.PropReinitArmed = true;
    // The dialog is closed through a toggle, so it is toggled only while visible; toggling a
    // hidden dialog would open it.
    if (m_parts.leaveDialogs.ExitDialogVisible())
        m_parts.leaveDialogs.ToggleExitDialog();
    session.TableClosed = false;
    // A player's client reset the table when the player got ready.
    if (m_parts.launch.SpectatorMode)
        ResetForComingHand();

    m_parts.tick.BlinkOn = true;
    m_parts.tick.BlinkTicks = 0;
    session.HandActive = true;
    session.InGame = true;
    for (int i = 0; i < 4; ++i) {
        m_parts.form.seats.OK[i]->hide();
        table.HasExposedMeld[i] = false;
    }
    ++session.HandNumber;

    // The display is reset before the wall animation. The dice roll runs before the doubling
    // display because that display needs the clamped dice and whether a dealer was found.
    m_parts.tableSeam.ResetTableDisplay();
    m_parts.startOfHand.AnimateWallBuild();
    const bool diceShown = RollDiceFromDealer(info);
    ShowDiceDoubling(info, diceShown);
    ShowHandMarks();
}

// A slot whose command byte is 0 counts as empty. The own seat bit is stamped in before the frame
// is queued. Zeroing the command byte afterwards marks the slot empty, so the same frame is not
// sent again.
void Dispatcher::SendParkedPropFrame(Frame& slot, bool armed)
{
    if (slot[FrameCommandLow] == 0 || armed)
        return;
    slot[FrameSeat] = m_parts.table.custom[0].Seat;
    m_parts.transport.QueueRawFrame(slot);
    slot[FrameCommandLow] = 0;
}

bool Dispatcher::RollDiceFromDealer(CommandInfo& info)
{
    TableState& table = m_parts.table;
    int dealer = -1;
    // The dealer is the first local seat whose seat bit equals the frame's seat. If no seat
    // matches, no animation runs and false is returned.
    for (int i = 0; i < 4 && dealer < 0; ++i) {
        if (table.custom[i].Seat == info.Seat)
            dealer = i;
    }
    if (dealer >= 0) {
        table.custom[dealer].IsDealer = -1;
        m_parts.startOfHand.AnimateDiceRoll(static_cast<int16_t>(dealer), info.value);
    }
    // Values the animation left outside a die's faces would put the wall
    // pointers and the face pictures out of range.
    for (int16_t& die : info.value) {
        if (die < LowestDie || die > HighestDie)
            die = LowestDie;
    }
    if (dealer < 0)
        return false;

    const auto& d = info.value;
    // For example, dealer 0 with dice 3, 4, 1 and 2 gives side (0 + 13 - 7) % 4 = 2. The head is
    // then ((2 * 17 + 10) * 2) % 136 = 88, and the tail is (88 + 134) % 136 = 86.
    const int side = ((dealer + 13 - d[0] - d[1]) % WallSides + WallSides) % WallSides;
    table.WallHead = static_cast<int16_t>(((side * StacksPerWallSide + d[0] + d[1] + d[2] + d[3]) * 2) % WallTileCount);
    table.WallTail = static_cast<int16_t>((table.WallHead + WallTileCount - 2) % WallTileCount);
    table.WallStartHead = table.WallHead;
    table.WallStartTail = table.WallTail;
    return true;
}

// Byte 16 of the frame is the doubling. A value of 0 hides the base, the doubling picture and both
// dice. Otherwise the base shown is value[2] + value[3]. The die faces load only when a dealer was
// found; the clamp in RollDiceFromDealer keeps the index value - 1 between 0 and 5.
void Dispatcher::ShowDiceDoubling(const CommandInfo& info, bool diceShown)
{
    TableControls& controls = m_parts.form.table;
    const uint8_t doubling = FrameReader(m_parts.link.Msg).byte(DoublingByte);
    m_parts.session.DiceMultiple = doubling;
    if (doubling == 0) {
        controls.lblDifen->hide();
        controls.imgBeishu->hide();
        controls.imgsezi[0]->hide();
        controls.imgsezi[1]->hide();
        for (QLabel* label : controls.lbfont) {
            label->hide();
            label->raise();
        }
        return;
    }
    for (QLabel* label : controls.lbfont)
        label->hide();
    controls.lblDifen->setText(QString::number(info.value[2] + info.value[3]));
    controls.lblDifen->show();
    controls.imgBeishu->show();
    if (!diceShown)
        return;
    for (int i = 0; i < 2; ++i) {
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.DiceValuePicIds[info.value[2 + i] - 1],
                                         *controls.imgsezi[i]);
        controls.imgsezi[i]->show();
    }
}

void Dispatcher::ShowHandMarks()
{
    SessionState& session = m_parts.session;
    TableState& table = m_parts.table;
    TableControls& controls = m_parts.form.table;

    // WealthText stays "0" unless a wealth multiple is set; then it takes the label's current
    // text.
    session.WealthText = QStringLiteral("0");
    if (session.WealthMultiple != 0) {
        session.WealthText = controls.lbwealth->text();
        controls.Imgwealth->show();
        controls.lbwealth->show();
    } else {
        controls.Imgwealth->hide();
        controls.lbwealth->hide();
    }
    controls.ZhiNan->show();
    controls.Host->show();
    controls.Zhuang->show();
    controls.Zhuang->raise();

    for (auto& suit : table.SeenCount)
        suit.fill(0);
    table.OperationCount = 0;
    // Each claim button owns three consecutive pictures and starts on the first of them: button 2
    // loads picture index 6.
    for (int i = 0; i < ClaimButtons; ++i) {
        PictureControl& button = *m_parts.form.claims.Operation[i];
        button.hide();
        button.setEnabled(false);
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.OperationPicIds[PicturesPerClaimButton * i], button);
    }
}

void Dispatcher::RoundSetup(CommandInfo& info)
{
    SessionState& session = m_parts.session;
    TableState& table = m_parts.table;
    ToolbarControls& toolbar = m_parts.form.toolbar;

    // All three buttons are latched before the reset. The toolbar then loads the odd entries 1, 3
    // and 5 of the button pictures.
    for (int i = 0; i < SetupButtons; ++i)
        session.ButtonLatched[i] = true;
    ResetForComingHand();
    info.Seat &= 0x0F;
    for (int i = 0; i < SetupButtons; ++i)
        toolbar.AnNiu[i]->setEnabled(false);
    for (int i = 0; i < SetupButtons; ++i)
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.ButtonPicIds[2 * i + 1], *toolbar.AnNiu[i]);

    TableControls& controls = m_parts.form.table;
    ShowDealerWind(info.Seat);
    controls.Host->show();
    controls.Zhuang->show();
    controls.Zhuang->raise();

    // Kept for StoreSpectatorFrame, which seats a spectator's players with this dealer seat and
    // these two dice.
    table.DealerSeat = info.Seat;
    table.WildTile = info.value[2];
    table.IndicatorTile = info.value[3];
    table.Dice = {info.value[0], info.value[1]};
}
