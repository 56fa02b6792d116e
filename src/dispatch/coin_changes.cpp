#include "dispatch/dispatcher.h"

#include "core/link_state.h"
#include "protocol/frame_reader.h"
#include "protocol/text_helpers.h"
#include "table/seat_record.h"
#include "ui/main_form.h"

#include <QLabel>

namespace {

constexpr int SignByte = 16;
constexpr int MagnitudeFirst = 17;
constexpr int MagnitudeLast = 24;
constexpr int NameOffset = 25;
// Characters of the name start no later than byte 41.
constexpr int NameLimit = 42;
const char* const CoinsSuffix = "金币";

} // namespace

double Dispatcher::CoinAmount() const
{
    const FrameReader frame(m_parts.link.Msg);
    // In doubles, as the server's 64-bit amounts may exceed what a double
    // holds exactly.
    double amount = frame.byte(MagnitudeLast);
    for (int at = MagnitudeLast - 1; at >= MagnitudeFirst; --at)
        amount = amount * 256 + frame.byte(at);
    return frame.byte(SignByte) != 0 ? -amount : amount;
}

void Dispatcher::ShowCoins(int seat, double amount)
{
    PlayerDetail& detail = m_parts.table.Detail[seat];
    detail.ucoin += amount;
    if (detail.ucoin < 0)
        detail.ucoin = 0;
    m_parts.form.seats.Cash[seat]->setText(NumberText(detail.ucoin) + QString::fromUtf8(CoinsSuffix));
}

void Dispatcher::CoinDelta()
{
    ShowCoins(0, CoinAmount());
}

void Dispatcher::CoinDeltaByName()
{
    const double amount = CoinAmount();
    const QByteArray name = FrameReader(m_parts.link.Msg).textBytesStartingBefore(NameOffset, NameLimit);
    // The own seat changes only through command 91.
    for (int seat = 1; seat < 4; ++seat) {
        if (m_parts.table.Detail[seat].AccountName == name)
            ShowCoins(seat, amount);
    }
}
