#include "table/start_of_hand_animations.h"

#include "core/lobby_contract.h"
#include "core/sound_player.h"
#include "core/sound_state.h"
#include "platform/clock.h"
#include "platform/waits.h"
#include "protocol/lobby_messages.h"
#include "protocol/tiles.h"
#include "protocol/voice_names.h"
#include "table/seat_record.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"
#include "ui/table_controls.h"

#include <QtGlobal>

#include <cmath>

namespace {

constexpr float WindDrawPause = 0.5f;
constexpr float WallStepWait = 0.01f;
constexpr float DiceFrameWait = 0.002f;
constexpr float DicePause = 0.6f;

constexpr int WindDrawTiles = 4;
// Large own-hand faces: East 144 down to North 147, so 147 - wind index.
constexpr int NorthFacePicture = 147;

constexpr int DiceFaces = 6;
constexpr int TumblingFrames = 10;
constexpr int FewestDiceFrames = 20;  // frames after the first
constexpr int DiceFrameSpread = 5;
constexpr double DiceTop = 284;
constexpr std::array<double, 2> DiceLefts = {400, 560};

// The first stack of each wall side: its two controls in the order they are
// drawn; the picture is the lying back seen from that side.
constexpr std::array<std::array<int, 2>, 4> FirstStacks = {{{1, 0}, {35, 34}, {69, 68}, {102, 103}}};

void ShowPictureOf(PictureControl& target, PictureControl& source)
{
    target.setPicture(source.picture(), source.resourceId());
    target.show();
}

} // namespace

StartOfHandAnimations::StartOfHandAnimations(StartOfHandAnimationParts parts)
    : m_parts(parts)
{
}

void StartOfHandAnimations::PlayIfSoundOn(int slot)
{
    if (m_parts.sound.SoundOn)
        m_parts.player.PlaySoundFile(m_parts.sound.SoundFile[slot], false);
}

void StartOfHandAnimations::AnimateSeatWindDraw(int16_t wind)
{
    TableControls& table = m_parts.table;
    const TableState& state = m_parts.state;
    PlayIfSoundOn(DrawSlot);
    const float width = state.TileWidth[0];
    const float height = state.TileHeight[0];
    // Four tiles centred side by side, their lower edge on the middle line.
    const float left = table.Pic1->width() / 2.0f - 2 * width;
    const int16_t top = RoundHalfEven(table.Pic1->height() / 2.0 - height);
    for (int i = 0; i < WindDrawTiles; ++i) {
        table.MJ_Image[i]->setExactGeometry(QRectF(left + i * width, top, width, height));
        m_parts.tiles.SetTileImage(i, StandingBackPicture);
        table.MJ_Image[i]->show();
    }
    SleepSeconds(m_parts.clock, WindDrawPause);

    m_random.seed(static_cast<quint32>(m_parts.clock.nowMs()));
    const int turned = static_cast<int>(m_random.bounded(WindDrawTiles));
    // A wind the table cannot have leaves all four tiles face down.
    if (wind >= 0 && wind < 4)
        m_parts.tiles.SetTileImage(turned, NorthFacePicture - wind);
    else
        qWarning("seat-wind draw: no wind %d", wind);
    SleepSeconds(m_parts.clock, WindDrawPause);

    for (int i = 0; i < WindDrawTiles; ++i)
        table.MJ_Image[i]->hide();
}

void StartOfHandAnimations::ShowSeatCompass()
{
    SeatRecord& own = m_parts.state.custom[0];
    PictureControl& compass = *m_parts.table.ZhiNan;
    if (own.Seat == 0)
        own.Seat = 1;
    const int wind = BitToIndex(own.Seat);
    // A seat byte with a higher bit names no wind: the compass keeps its picture.
    if (wind < static_cast<int>(m_parts.pictureIds.CompassPicIds.size()))
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.CompassPicIds[wind], compass);
    compass.show();
    if (m_parts.scale.small()) {
        const double sx = m_parts.scale.ScaleX;
        const double sy = m_parts.scale.ScaleY;
        compass.setExactGeometry(QRectF(9 * sx, 112 * sy, 79 * sx, 81 * sy));
    }
}

void StartOfHandAnimations::AnimateWallBuild()
{
    TableControls& table = m_parts.table;
    m_parts.lobby.PostToLobby(LobbyMsgHandStart);
    PlayIfSoundOn(ShuffleSlot);
    // Only the first stack of each side is loaded; the others share its
    // pictures, layer by layer.
    for (int side = 0; side < 4; ++side) {
        for (const int index : FirstStacks[side])
            m_parts.tiles.SetTileImage(index, PicturesPerView * side + LyingBackPicture);
    }
    for (int k = 1; k < StacksPerSide; ++k) {
        for (int side = 0; side < 4; ++side) {
            for (const int first : FirstStacks[side])
                ShowPictureOf(*table.MJ_Image[first + 2 * k], *table.MJ_Image[first]);
        }
        WaitSeconds(m_parts.clock, WallStepWait);
    }
    ClearHandTables();
}

void StartOfHandAnimations::ClearHandTables()
{
    TableState& state = m_parts.state;
    state.HandPickA.fill(0);
    state.HandPickB.fill(0);
    state.HandPickFlag.fill(0);
    state.HandPickCount = 0;
    state.ShowdownTile.fill(0);
    state.ShowdownImage.fill(0);
    state.ShowdownCount = 0;
}

PictureControl& StartOfHandAnimations::TumblingFrame()
{
    return *m_parts.table.SZ_Image[DiceFaces + m_random.bounded(TumblingFrames)];
}

// Faces for 1..6 and the holders' tumbling frames for 7..16; any other value
// has no holder and shows a tumbling frame.
PictureControl& StartOfHandAnimations::DiceFace(int16_t value)
{
    const auto& holders = m_parts.table.SZ_Image;
    if (value >= 1 && value <= static_cast<int>(holders.size()))
        return *holders[value - 1];
    qWarning("dice roll: no face for %d", value);
    return TumblingFrame();
}

void StartOfHandAnimations::RollPair(int16_t& die0, int16_t& die1)
{
    std::array<PictureControl*, 2>& dice = m_parts.table.Sai_Image;
    if (die0 == 0)
        die0 = 1;
    if (die1 == 0)
        die1 = 1;
    auto show = [](PictureControl& die, PictureControl& source) {
        ShowPictureOf(die, source);
        if (!die.pixmap().isNull())
            die.resize(die.pixmap().size());
    };
    const int last = static_cast<int>(m_random.bounded(DiceFrameSpread)) + FewestDiceFrames;
    for (int frame = 0; frame <= last; ++frame) {
        show(*dice[0], TumblingFrame());
        show(*dice[1], TumblingFrame());
        if (frame == last) {
            show(*dice[0], DiceFace(die0));
            show(*dice[1], DiceFace(die1));
        }
        WaitSeconds(m_parts.clock, DiceFrameWait);
    }
    SleepSeconds(m_parts.clock, DicePause);
    dice[0]->hide();
    dice[1]->hide();
}

void StartOfHandAnimations::AnimateDiceRoll(int16_t who, std::array<int16_t, 4>& dice)
{
    const double sx = m_parts.scale.ScaleX;
    const double sy = m_parts.scale.ScaleY;
    PlayIfSoundOn(DiceSlot);
    for (int i = 0; i < 2; ++i) {
        m_parts.table.Sai_Image[i]->moveExact(DiceLefts[i] * sx, DiceTop * sy);
        m_parts.table.Sai_Image[i]->show();
    }
    m_random.seed(static_cast<quint32>(m_parts.clock.nowMs()));
    RollPair(dice[0], dice[1]);
    // The dispatcher passes a relative seat, so the second pair is always thrown.
    if (who >= 4)
        return;
    SleepSeconds(m_parts.clock, DicePause);
    PlayIfSoundOn(DiceSlot);
    for (PictureControl* die : m_parts.table.Sai_Image)
        die->show();
    RollPair(dice[2], dice[3]);
}
