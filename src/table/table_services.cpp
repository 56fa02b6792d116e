/*
 * Gathers the table operations the rest of the program calls: seating the own player, clearing
 * players, switching voice language, and passing layout, hand-state and display resets on to
 * TableLayout, the free ResetHandState, HandResultsReset and TableDisplay.
 */
#include "table/table_services.h"

#include "protocol/run_time_error.h"
#include "results/seams/hand_results_reset.h"
#include "table/hand_state.h"
#include "table/seat_record.h"
#include "table/table_display.h"
#include "table/table_layout.h"

TableServices::TableServices(TableState& table, LinkState& link, SessionState& session, TableLayout& layout,
                             TableDisplay& display, HandResultsReset& results)
    : m_table(table)
    , m_link(link)
    , m_session(session)
    , m_layout(layout)
    , m_display(display)
    , m_results(results)
{
}

uint8_t TableServices::OwnSeatBit() const
{
    return m_table.custom[0].Seat;
}

// Record 0 is the own player, or for a spectator the watched user; its seat bit goes back to 0,
// which ShowSeatCompass turns into 1 before drawing.
void TableServices::SeatOwnPlayer(const QByteArray& accountName, bool spectator, double watchedUserId)
{
    if (spectator)
        m_table.Detail[0].UserId = watchedUserId;
    m_table.custom[0].Name = accountName;
    m_table.custom[0].Seat = 0;
}

void TableServices::LayoutPlayerPanels()
{
    m_layout.LayoutPlayerPanels();
}

void TableServices::LayoutPlayArea()
{
    m_layout.LayoutPlayArea();
}

void TableServices::ForgetSeatName(int seat)
{
    // Only seats 0 to 3 exist; anything else throws before a name is touched.
    if (seat < 0 || seat > 3)
        throw RunTimeError("seat out of range");
    m_table.custom[seat].Name.clear();
}

void TableServices::ClearPlayers()
{
    for (int i = 0; i < 4; ++i) {
        m_table.custom[i].Name.clear();
        m_table.custom[i].Seat = 0;
        ForgetPlayerDetails(m_table.Detail[i]);
    }
}

// The leading :: calls the free ResetHandState; unqualified, the name would find this member and
// recurse. Hand results are reset after the table state.
void TableServices::ResetHandState()
{
    ::ResetHandState(m_table, m_link, m_session);
    m_results.ResetHandResults();
}

bool TableServices::DialectVoices() const
{
    return m_table.Detail[0].Dialect != QLatin1String(MandarinDialect);
}

// Every seat's dialect changes, but only seats with MaleSex change voice code: Mandarin gives them
// the fixed Mandarin male code, otherwise their SavedVoiceCode comes back.
void TableServices::SwitchVoiceLanguage(bool mandarin)
{
    for (int seat = 0; seat < 4; ++seat) {
        PlayerDetail& detail = m_table.Detail[seat];
        detail.Dialect = QLatin1String(mandarin ? MandarinDialect : SeatDialect);
        if (detail.Sex != MaleSex)
            continue;
        detail.VoiceCode = mandarin ? QString::fromLatin1(MandarinMaleVoiceCode) : m_table.SavedVoiceCode[seat];
    }
}

void TableServices::ClearHandDisplay()
{
    m_display.ClearHandDisplay();
}

void TableServices::ResetTableDisplay()
{
    m_display.ResetTableDisplay();
}
