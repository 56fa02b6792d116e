#pragma once

#include "play_world.h"
#include "protocol/run_time_error.h"

#include <QStringList>

// A play world whose own player has a voice, with the table's last discard
// and the melds the claims are made from.
struct ClaimWorld : PlayWorld {
    static constexpr int DiscardImage = 99;
    // The own voice files: "v" & "27" & "30" & sex 1 & voice set 2 & ending.
    static constexpr const char* VoicePrefix = "v273012";

    ClaimWorld()
    {
        PlayerDetail& own = state.table.Detail[0];
        own.Dialect = QStringLiteral("27");
        own.VoiceCode = QStringLiteral("30");
        own.Sex = 1;
        own.VoiceSet = 2;
        state.table.custom[0].MeldCursor = 3;
    }

    // The server's offer: the buttons offered, and the discard it is on.
    void OfferOn(std::array<int16_t, 5> offered, TileCode discard, bool ownDraw)
    {
        Offer(ownDraw);
        state.play.OperationOffer = offered;
        state.table.LastDiscardTile = discard;
        state.tick.LastDiscardImage = DiscardImage;
    }

    // An own pung of the tile in meld slots 1-3: the concealed hand starts at 7.
    void HoldPung(TileCode tile)
    {
        SeatRecord& own = state.table.custom[0];
        for (int k = 1; k <= 3; ++k)
            own.Hand[k] = HandSlot{SlotPung, tile, static_cast<int16_t>(100 + k)};
        own.MeldCursor = 6;
        own.FirstConcealed = 7;
    }

    // The voice files played, by their endings after the own prefix.
    QStringList Voices() const
    {
        QStringList voices;
        for (const QString& line : journal) {
            if (line.startsWith(QStringLiteral("play ")))
                voices.push_back(line.mid(5).remove(QString::fromLatin1(VoicePrefix)));
        }
        return voices;
    }

    HandSlot Slot(int k) const { return state.table.custom[0].Hand[k]; }
};

inline bool operator==(const HandSlot& a, const HandSlot& b)
{
    return a.Status == b.Status && a.Tile == b.Tile && a.ImageIndex == b.ImageIndex;
}

inline std::ostream& operator<<(std::ostream& out, const HandSlot& slot)
{
    return out << "{" << slot.Status << ", 0x" << std::hex << slot.Tile << std::dec << ", " << slot.ImageIndex << "}";
}

// Command 7 of the own seat with its four value words.
inline FrameBytes OperationFrame(int op, int v1, int v2, int v3)
{
    FrameBytes frame{{FrameCommandLow, CmdOperation}, {FrameSeat, PlayWorld::OwnSeatBit}};
    const int words[] = {op, v1, v2, v3};
    for (int i = 0; i < 4; ++i) {
        if (words[i] >> 8)
            frame[FrameValues + 2 * i] = words[i] >> 8;
        if (words[i] & 0xFF)
            frame[FrameValues + 2 * i + 1] = words[i] & 0xFF;
    }
    return frame;
}
