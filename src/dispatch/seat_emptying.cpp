/*
 * Empties a seat's panels and record, ends a spectator's session with a notice, and formats the
 * clock's time of day. The seconds are floored and taken modulo a day, with no zero padding:
 * 3725.9 seconds gives "1:2:5".
 */
#include "dispatch/dispatcher.h"

#include "platform/clock.h"
#include "platform/notice.h"
#include "platform/process_exit.h"
#include "protocol/launch_line.h"
#include "table/seat_record.h"
#include "ui/application_title.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"

#include <QLabel>

#include <cmath>

namespace {

constexpr int SecondsPerHour = 3600;
constexpr int SecondsPerMinute = 60;
constexpr int SecondsPerDay = 86400;
const char* const SpectatingEnded = "有用户退出，旁观结束！";

} // namespace

void Dispatcher::EmptySeat(int k)
{
    SeatPanels& seats = m_parts.form.seats;
    seats.OK[k]->hide();
    seats.Tou[k]->clearPicture();
    seats.Nid[k]->clear();
    seats.Cash[k]->clear();
    seats.Level[k]->clear();
    m_parts.table.custom[k].Name.clear();
    ForgetPlayerDetails(m_parts.table.Detail[k]);
}

void Dispatcher::EndSpectating()
{
    m_parts.notice.ShowNotice(QString::fromUtf8(SpectatingEnded), QString::fromUtf8(ApplicationTitle));
    m_parts.exit.EndProgram();
}

QString Dispatcher::TimeOfDayText() const
{
    const int seconds = static_cast<int>(std::floor(m_parts.clock.secondsSinceMidnight())) % SecondsPerDay;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / SecondsPerHour)
        .arg(seconds % SecondsPerHour / SecondsPerMinute)
        .arg(seconds % SecondsPerMinute);
}
