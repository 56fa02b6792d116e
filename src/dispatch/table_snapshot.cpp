#include "dispatch/dispatcher.h"

#include "core/link_state.h"
#include "protocol/frame_reader.h"
#include "protocol/launch_line.h"
#include "protocol/tiles.h"
#include "table/seat_record.h"
#include "table/table_snapshot.h"
#include "table/tile_flow_parts.h"
#include "table/wall_geometry.h"
#include "ui/main_form.h"

#include <QtGlobal>

#include <algorithm>
#include <optional>

namespace {

// 24 (tag, tile) pairs from byte 16: the tag's high nibble says concealed
// or exposed; anything else, an all-zero filler included, is no tile.
constexpr int SnapshotPairsOffset = 16;
constexpr int SnapshotPairs = 24;
constexpr int ConcealedTag = 0x10;
constexpr int ExposedTag = 0x20;
// The most tiles a hand holds.
constexpr std::size_t MaxConcealed = 14;
constexpr int SnapshotFrames = 4;

bool IsSingleSeatBit(uint8_t bit)
{
    return bit == 1 || bit == 2 || bit == 4 || bit == 8;
}

bool IsWallImage(int16_t image)
{
    return image >= 0 && image < WallTiles;
}

SnapshotLists ReadSnapshotLists(const Frame& msg)
{
    const FrameReader frame(msg);
    SnapshotLists lists;
    for (int i = 0; i < SnapshotPairs; ++i) {
        const int tag = frame.byte(SnapshotPairsOffset + 2 * i) & 0xF0;
        const TileCode tile = frame.byte(SnapshotPairsOffset + 2 * i + 1);
        if (tag != ConcealedTag && tag != ExposedTag)
            continue;
        if (!IsTile(tile)) {
            qWarning("snapshot: pair %d holds no tile (%#x); left out", i, tile);
            continue;
        }
        if (tag == ExposedTag) {
            lists.exposed.push_back(tile);
        } else if (lists.concealed.size() < MaxConcealed) {
            lists.concealed.push_back(tile);
        } else {
            qWarning("snapshot: concealed tile %#x beyond the %zu a hand holds; left out", tile, MaxConcealed);
        }
    }
    return lists;
}

} // namespace

// One seat's frame of the server's snapshot of a running hand. A frame the
// table cannot use is dropped whole, so the table stays as it was.
void Dispatcher::TableSnapshotFrame(const CommandInfo& info)
{
    TableState& table = m_parts.table;
    const uint8_t own = table.custom[0].Seat;
    const uint8_t bit = info.Seat & 0x0F;
    const int16_t head = info.value[1];
    const int16_t tail = info.value[3];
    if (!IsSingleSeatBit(own) || !IsSingleSeatBit(bit)) {
        qWarning("snapshot frame dropped: seat bit %d with own seat bit %d", bit, own);
        return;
    }
    if (head < 0 || head > WallTiles || tail < 0 || tail >= WallTiles) {
        qWarning("snapshot frame dropped: head count %d or tail value %d outside the wall", head, tail);
        return;
    }

    const int seat = RelativeSeat(own, bit);
    const bool first = table.SetupCounter + 1 == 1;
    const bool completes = table.SetupCounter + 1 == SnapshotFrames;
    // Each rebuild counts its images from the wall head afresh.
    const int restoreIndex = first ? 0 : table.RestoreIndex;
    TableSnapshot snapshot(TileFlowParts{.clock = m_parts.clock,
                                         .table = m_parts.form.table,
                                         .state = table,
                                         .tick = m_parts.tick,
                                         .tiles = m_parts.tiles,
                                         .scale = m_parts.scale,
                                         .sound = m_parts.sound,
                                         .player = m_parts.player},
                           m_parts.pictures, m_parts.pictureIds, m_parts.launch.SpectatorMode);
    const std::optional<SnapshotSeatPlan> plan = snapshot.PlanSeat(seat, ReadSnapshotLists(m_parts.link.Msg),
                                                                   restoreIndex);
    if (!plan) {
        qWarning("snapshot frame dropped: seat %d's tiles do not fit its slots or the wall", seat);
        return;
    }
    if (completes && !snapshot.CanComplete(restoreIndex + plan->images)) {
        qWarning("snapshot frame dropped: the wall's ends (%d, %d) leave no table to complete", table.WallHead,
                 table.WallTail);
        return;
    }

    if (seat == 0)
        table.Detail[0].HandVisible = 0;
    table.HiddenDiscardCount[seat] = info.Count;
    ++table.SetupCounter;
    if (first) {
        // A player back from a lost connection had moved the ends while it
        // played the hand; the snapshot counts from where the dice put them.
        if (IsWallImage(table.WallStartHead) && IsWallImage(table.WallStartTail)) {
            table.WallHead = table.WallStartHead;
            table.WallTail = table.WallStartTail;
        }
        table.RestoreIndex = 0;
        table.RestoreHeadCount = head;
        table.RestoreTailCount = tail;
    }
    table.RestoreHeadCount = std::max(table.RestoreHeadCount, head);
    table.RestoreTailCount = std::min(table.RestoreTailCount, tail);
    snapshot.LaySeat(*plan);
    if (table.SetupCounter == SnapshotFrames)
        snapshot.Complete();
}
