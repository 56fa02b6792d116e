/*
 * Reads the table's rules from fixed offsets of the current frame, shows them and assigns each
 * seat a voice. The wealth multiple is a little-endian 32-bit value at bytes 234 to 237. It is
 * stored per seat in SeatWealthRate, and the label shows the smallest positive one, placed by
 * PlaceWealthLabel. AssignSeatVoices draws slots with DrawVoiceSlot and keeps separate used-slot
 * lists for female and male seats, so two seats of one sex get different slots where free slots
 * allow.
 */
#include "dispatch/dispatcher.h"

#include "core/link_state.h"
#include "core/session_state.h"
#include "dispatch/wealth_label.h"
#include "platform/clock.h"
#include "protocol/frame_reader.h"
#include "table/seat_record.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/screen_scale.h"

#include <QLabel>
#include <QRandomGenerator>

namespace {

constexpr int WealthOffset = 234;
constexpr int DiceRuleByte = 238;
constexpr int CoinCapByte = 240;
constexpr uint8_t RuleOn = 1;
constexpr int DiceRuleLabel = 0;
constexpr int WealthRuleLabel = 1;
constexpr int CoinCapLabel = 2;
// The wealth picture's top in design pixels: 607 less 320.
constexpr double WealthPictureTop = 607 - 320;

constexpr uint8_t FemaleSex = 0;
constexpr int FirstDrawnSlots = 3;
// A taken slot falls back to the first free one of these.
constexpr int FallbackSlots = 4;
const char* const EvenSlotVoice = "10";
const char* const OddSlotVoice = "20";
constexpr uint8_t FemaleVoiceSet = 2;
constexpr uint8_t OtherVoiceSet = 3;

int DrawVoiceSlot(QRandomGenerator& random, std::array<bool, VoiceSlots>& used)
{
    // bounded(3) draws 0, 1 or 2, so slot 3 is only reached by the fallback below; e.g. with slot
    // 0 taken and 0 drawn, the first free slot among 0 to 3 is used instead.
    int slot = static_cast<int>(random.bounded(FirstDrawnSlots));
    if (used[slot]) {
        for (int m = 0; m < FallbackSlots; ++m) {
            if (!used[m]) {
                slot = m;
                break;
            }
        }
    }
    used[slot] = true;
    return slot;
}

} // namespace

int32_t Dispatcher::FrameWealthMultiple() const
{
    return FrameReader(m_parts.link.Msg).int32LE(WealthOffset);
}

void Dispatcher::ShowOwnWealthMultiple()
{
    SessionState& session = m_parts.session;
    TableControls& table = m_parts.form.table;
    session.WealthMultiple = FrameWealthMultiple();
    // A zero multiple hides the wealth picture and label and leaves SeatWealthRate[0] as it was.
    if (session.WealthMultiple == 0) {
        table.lbwealth->hide();
        table.Imgwealth->hide();
        return;
    }
    session.SeatWealthRate[0] = session.WealthMultiple;
    // E.g. rates {4, 0, 2, 0} show 2; this path does not call PlaceWealthLabel, so the label keeps
    // its current position and font.
    table.lbwealth->setText(QString::number(MinPositiveRate(session.SeatWealthRate)));
    table.lbwealth->show();
    table.Imgwealth->show();
}

void Dispatcher::ShowTableRuleLabels(int k)
{
    SessionState& session = m_parts.session;
    TableControls& table = m_parts.form.table;
    const FrameReader frame(m_parts.link.Msg);
    if (frame.byte(DiceRuleByte) == RuleOn)
        table.lbfont[DiceRuleLabel]->show();
    if (frame.byte(CoinCapByte) == RuleOn)
        table.lbfont[CoinCapLabel]->show();

    session.WealthMultiple = FrameWealthMultiple();
    if (session.WealthMultiple == 0) {
        table.Imgwealth->hide();
        table.lbwealth->hide();
        return;
    }
    table.lbfont[WealthRuleLabel]->show();
    table.Imgwealth->moveExact(table.Imgwealth->exactGeometry().left(), WealthPictureTop * m_parts.scale.ScaleY);
    session.SeatWealthRate[k] = session.WealthMultiple;
    const int32_t shown = MinPositiveRate(session.SeatWealthRate);
    table.lbwealth->setText(QString::number(shown));
    PlaceWealthLabel(table, m_parts.scale, shown);
    table.Imgwealth->show();
    table.lbwealth->show();
}

void Dispatcher::AssignSeatVoices()
{
    TableState& table = m_parts.table;
    table.MaleVoiceUsed.fill(false);
    table.FemaleVoiceUsed.fill(false);
    // Seeded from milliseconds since midnight, so calls within the same millisecond draw the same
    // slots.
    QRandomGenerator random(static_cast<quint32>(m_parts.clock.secondsSinceMidnight() * 1000));
    for (int t = 0; t < 4; ++t) {
        PlayerDetail& detail = table.Detail[t];
        // Seats of any other sex keep their current dialect and VoiceCode, which is still saved
        // below.
        if (detail.Sex == FemaleSex || detail.Sex == MaleSex) {
            auto& used = detail.Sex == FemaleSex ? table.FemaleVoiceUsed : table.MaleVoiceUsed;
            const int slot = DrawVoiceSlot(random, used);
            detail.Dialect = QString::fromLatin1(SeatDialect);
            detail.VoiceCode = QString::fromLatin1(slot % 2 == 0 ? EvenSlotVoice : OddSlotVoice);
        }
        table.SavedVoiceCode[t] = detail.VoiceCode;
        detail.VoiceSet = detail.Sex == FemaleSex ? FemaleVoiceSet : OtherVoiceSet;
    }
}
