/*
 * Records every tile display of a hand, for players and spectators, together with the table-video
 * and prop-show resets, in one recorder. Giving, operation and reveal calls go through Entry,
 * which builds "name seat count-or-op" followed by every tile slot in hex. Discards note only the
 * seat and one hex tile. The seat bit and count stay decimal, so a test compares one plain string
 * per display call.
 */
#pragma once

#include "doubles/recorder.h"
#include "play/operation_display.h"
#include "social/prop_show_reset.h"
#include "spectator/spectator_displays.h"
#include "table/tile_flow.h"
#include "video/table_video_links.h"

#include <QStringList>

#include <array>
#include <cstdint>

// The displays of a hand's tiles, noted as "name seat count-or-op tiles..."
// with tile codes in hex, as a player would read them off the table.
class RecordingTileDisplays : public TileFlow,
                              public OperationDisplay,
                              public SpectatorDisplays,
                              public TableVideoLinks,
                              public PropShowReset,
                              public Recorder {
public:
    void GiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) override
    {
        note(Entry("GiveTiles", seatBit, count, tiles));
    }
    void ShowDiscard(uint8_t seatBit, int16_t tile) override
    {
        note(QStringLiteral("ShowDiscard %1 %2").arg(seatBit).arg(Hex(tile)));
    }
    void ShowSeatOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) override
    {
        note(Entry("ShowSeatOperation", seatBit, op, tiles));
    }
    void RevealSeatTiles(uint8_t seatBit, const std::array<int16_t, 4>& tiles) override
    {
        // The call gives no count, so the entry always shows 4 in that place.
        note(Entry("RevealSeatTiles", seatBit, 4, tiles));
    }
    void SpectatorGiveTiles(uint8_t seatBit, uint8_t count, const std::array<int16_t, 4>& tiles) override
    {
        note(Entry("SpectatorGiveTiles", seatBit, count, tiles));
    }
    void SpectatorShowDiscard(uint8_t seatBit, int16_t tile) override
    {
        note(QStringLiteral("SpectatorShowDiscard %1 %2").arg(seatBit).arg(Hex(tile)));
    }
    void SpectatorShowOperation(int16_t op, uint8_t seatBit, const std::array<int16_t, 3>& tiles) override
    {
        note(Entry("SpectatorShowOperation", seatBit, op, tiles));
    }
    void ConnectTableVideo() override { note(QStringLiteral("ConnectTableVideo")); }
    void ResetPropShow() override { note(QStringLiteral("ResetPropShow")); }

private:
    // Base 16 with no padding, for example 33 becomes "21" and 5 becomes "5".
    static QString Hex(int16_t code) { return QString::number(code, 16); }

    // Every one of the N slots is written, whatever the count. GiveTiles with seat bit 2, count 1
    // and tiles {17, 0, 0, 0} notes "GiveTiles 2 1 11 0 0 0".
    template <std::size_t N>
    static QString Entry(const char* name, uint8_t seatBit, int countOrOp, const std::array<int16_t, N>& tiles)
    {
        QStringList parts{QString::fromLatin1(name), QString::number(seatBit), QString::number(countOrOp)};
        for (int16_t tile : tiles)
            parts << Hex(tile);
        return parts.join(u' ');
    }
};
