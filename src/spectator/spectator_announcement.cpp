#include "spectator/spectator_announcement.h"

#include "core/sound_player.h"
#include "core/sound_state.h"
#include "protocol/operation_codes.h"
#include "protocol/run_time_error.h"
#include "protocol/voice_names.h"
#include "spectator/spectator_hold.h"
#include "table/seams/spectator_table.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"
#include "ui/screen_scale.h"
#include "ui/seat_panels.h"

#include <QRectF>

namespace {

// Entries of ActionPicIds.
constexpr int ChowWords = 0;
constexpr int PungWords = 1;
constexpr int KongWords = 2;
constexpr int ConcealedKongWords = 3;
constexpr int RedDragonKongWords = 4;
constexpr int WildKongWords = 5;
constexpr int OneTileKongWords = 6;
constexpr int WinWords = 7;

// A spectator hears a concealed kong called with the sixth voice.
constexpr const char* ConcealedKongVoice = "06";

// Where the side seats' bubbles stand, design pixels; the top seat's stands
// at this fraction of its avatar, and the word picture at these fractions of
// its bubble.
constexpr double SideBubbleTop = 280 + 50;
constexpr double LeftBubbleLeft = 8;
constexpr double RightBubbleLeft = 936;
constexpr double BubbleOnAvatar = 0.8;
constexpr double WordsAcrossBubble = 0.17;
constexpr double WordsDownBubble = 0.24;

} // namespace

SpectatorAnnouncement::SpectatorAnnouncement(const SpectatorOperationParts& parts)
    : m_parts(parts)
{
}

void SpectatorAnnouncement::Announce(int16_t op, int seat, const std::array<int16_t, 3>& tiles)
{
    if (seat < 1 || seat > 3)
        throw RunTimeError("no bubble for this seat");
    PictureControl& bubble = *m_parts.panels.Speak[seat - 1];
    PictureControl& words = *m_parts.panels.Words;
    if (op > 1)
        ShowBubble(seat);
    const Call call = CallOf(op, tiles[2]);
    if (call.picture >= 0)
        m_parts.pictures.LoadGifResource(m_parts.pictureIds.ActionPicIds[call.picture], words);
    if (m_parts.sound.SoundOn) {
        // An operation without a voice still stops the one playing.
        QString voice;
        if (*call.ending)
            voice = VoiceFileName(m_parts.sound.VoicePath, m_parts.table.SeatVoice(seat),
                                  QString::fromLatin1(call.ending));
        m_parts.player.PlaySoundFile(voice, false);
        m_parts.player.SetSoundVolume(SoundPlayer::FullVolume);
    }
    // The word picture lies on the bubble's window: one painting shows both.
    HoldShown(m_parts.clock, HoldSeconds, {&bubble});
    bubble.hide();
    words.hide();
}

SpectatorAnnouncement::Call SpectatorAnnouncement::CallOf(int16_t op, int16_t tile) const
{
    switch (op) {
    case Operation::Chow: return {ChowWords, ChowVoice};
    case Operation::Pung: return {PungWords, PungVoice};
    case Operation::ExposedKong: return {KongWords, KongVoice};
    case Operation::ConcealedKong: return {ConcealedKongWords, ConcealedKongVoice};
    case Operation::Win: return {WinWords, WinVoice};
    case Operation::OneTileKong: break;
    default: return {};
    }
    // The red dragon is called as such even when it is the wild tile too.
    if (((tile >> 4) & 15) == 1 && (tile & 15) == 5)
        return {RedDragonKongWords, RedDragonKongVoice};
    if (tile == m_parts.table.WildTile())
        return {WildKongWords, WildKongVoice};
    return {OneTileKongWords, KongVoice};
}

void SpectatorAnnouncement::ShowBubble(int seat)
{
    const double sx = m_parts.scale.ScaleX;
    const double sy = m_parts.scale.ScaleY;
    PictureControl& bubble = *m_parts.panels.Speak[seat - 1];
    bubble.resizeExact(SpeakBubbleWidth * sx, SpeakBubbleHeight * sy);
    if (seat == 2) {
        const QRectF avatar = m_parts.panels.Tou[2]->exactGeometry();
        bubble.moveExact(avatar.left() + BubbleOnAvatar * avatar.width(),
                         avatar.top() + BubbleOnAvatar * avatar.height());
    } else {
        bubble.moveExact((seat == 1 ? LeftBubbleLeft : RightBubbleLeft) * sx, SideBubbleTop * sy);
    }
    const QRectF at = bubble.exactGeometry();
    PictureControl& words = *m_parts.panels.Words;
    words.moveExact(at.left() + WordsAcrossBubble * at.width(), at.top() + WordsDownBubble * at.height());
    bubble.show();
    words.show();
    bubble.raise();
    words.raise();
}
