/*
 * Declares the table's implementation of the core's TableSeam. It answers the seam's seat, layout,
 * voice and reset calls by working on the table, link and session state and on the layout, display
 * and hand-results objects handed to it.
 */
#pragma once

#include "core/seams/table_seam.h"

class HandResultsReset;
class TableDisplay;
class TableLayout;
struct LinkState;
struct SessionState;
struct TableState;

// The table's side of what the core asks of it.
class TableServices : public TableSeam {
public:
    TableServices(TableState& table, LinkState& link, SessionState& session, TableLayout& layout,
                  TableDisplay& display, HandResultsReset& results);

    uint8_t OwnSeatBit() const override;
    void SeatOwnPlayer(const QByteArray& accountName, bool spectator, double watchedUserId) override;
    void LayoutPlayerPanels() override;
    void LayoutPlayArea() override;
    void ForgetSeatName(int seat) override;
    void ClearPlayers() override;
    bool DialectVoices() const override;
    void SwitchVoiceLanguage(bool mandarin) override;
    void ClearHandDisplay() override;
    void ResetHandState() override;
    void ResetTableDisplay() override;

private:
    // These are references only, so each object passed to the constructor must outlive this one.
    TableState& m_table;
    LinkState& m_link;
    SessionState& m_session;
    TableLayout& m_layout;
    TableDisplay& m_display;
    HandResultsReset& m_results;
};
