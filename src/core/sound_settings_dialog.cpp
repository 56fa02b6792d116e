/*
 * Runs the sound settings dialog: five label rows, each with a picture button, plus OK and Cancel
 * buttons. The row buttons switch music, effects, voices or voice language at once, while the
 * video row only shows its state. Toggle shows or hides the dialog and runs Form_Load once, on the
 * first show, to place the buttons and set their pictures. Each row click takes effect immediately
 * and flips a pending flag; Cancel applies every flagged toggle once more to undo it, OK keeps the
 * result, and both clear the flags. All clicks run through the guard's RunHandler.
 */
#include "core/sound_settings_dialog.h"

#include "core/seams/prop_plugin_seam.h"
#include "core/seams/seat_video_seam.h"
#include "core/seams/table_seam.h"
#include "core/sound_service.h"
#include "core/sound_state.h"
#include "core/translucency.h"
#include "platform/handler_guard.h"
#include "ui/main_form.h"
#include "ui/picture_control.h"
#include "ui/picture_resources.h"

namespace {

const char* const Caption = "音效设置";
const char* const Background = "sound_dialog";
// The pictures are listed in toggle order: music, effects, voices, language, video.
const std::array<const char*, VosSet::ToggleCount> LabelPictures = {
    "sound_label_music", "sound_label_effects", "sound_label_voice", "sound_label_language", "sound_label_video"};

// Entries of the dialog picture table.
constexpr int OkPicture = 0;
constexpr int CancelPicture = 2;
constexpr int SwitchOnPicture = 4;
constexpr int SwitchOffPicture = 5;
constexpr int DialectPicture = 6;
constexpr int MandarinPicture = 7;

constexpr int MusicToggle = 0;
constexpr int EffectsToggle = 1;
constexpr int VoicesToggle = 2;
constexpr int LanguageToggle = 3;
constexpr int VideoToggle = 4;
// Cancel undoes these; the video toggle only shows.
constexpr int UndoableToggles = 4;

constexpr int ButtonTop = 320;
constexpr int OkLeft = 28;
// Cancel starts 1.4 button widths to the right of OK's left edge.
constexpr double CancelOffset = 1.4;
// The label pictures of the design, one row each.
constexpr int LabelLeft = 12;
constexpr int LabelTop = 50;
// Row i's label sits at top 50 + 50·i, so the fifth row, video, is at 250.
constexpr int LabelPitch = 50;
constexpr int LabelWidth = 100;
constexpr int LabelHeight = 24;
// A toggle button sits 20 px past its label's right edge and 3 px lower, which puts row 0 at 132,
// 53.
constexpr int ToggleGap = 20;
constexpr int ToggleDrop = 3;

// The kind passed to the props plug-in's rec_state when voices are switched.
constexpr int16_t PromptSoundKind = 1;

} // namespace

VosSet::VosSet(const SoundSettingsParts& parts)
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_parts(parts)
{
    setWindowTitle(QString::fromUtf8(Caption));
    setFixedSize(DesignWidth, DesignHeight);
    auto* background = new PictureControl(this);
    background->setGeometry(0, 0, DesignWidth, DesignHeight);
    MainForm::SetFormPicture(*background, QString::fromLatin1(Background));

    // Toggle buttons get no geometry here; Form_Load places them beside their labels.
    for (int i = 0; i < ToggleCount; ++i) {
        Image1[i] = new PictureControl(this);
        Image1[i]->setGeometry(LabelLeft, LabelTop + i * LabelPitch, LabelWidth, LabelHeight);
        MainForm::SetFormPicture(*Image1[i], QString::fromLatin1(LabelPictures[i]));
        Command2[i] = new PictureControl(this);
        Command2[i]->setStretch(true);
        connect(Command2[i], &PictureControl::clicked, this,
                [this, i] { m_parts.guard.RunHandler([this, i] { Command2_Click(i); }); });
    }
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new PictureControl(this);
        Command1[i]->setStretch(true);
        connect(Command1[i], &PictureControl::clicked, this,
                [this, i] { m_parts.guard.RunHandler([this, i] { Command1_Click(i); }); });
    }
}

void VosSet::Toggle(const QWidget& mainWindow, const QWidget& Pic1)
{
    // A call while the dialog is shown hides it.
    if (isVisible()) {
        hide();
        return;
    }
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    // The dialog is placed anew on every show, so it follows the main window.
    move(PlaceOver(mainWindow, Pic1, size()));
    show();
    raise();
}

QPoint VosSet::PlaceOver(const QWidget& mainWindow, const QWidget& Pic1, QSize dialog)
{
    constexpr double Twips = MainForm::TwipsPerPixel;
    const QRect window = mainWindow.geometry();
    const QRect table = Pic1.geometry();
    // The dialog's bottom ends 0.35 of its height above the table's bottom, and its right edge
    // ends 0.1 of its width short of the table's right edge: a 400-high dialog over a table bottom
    // at 730 gets top 190. The pixel sums are scaled to twips, truncated, then converted back.
    const double top = (window.top() + table.top() + table.height() - 1.35 * dialog.height()) * Twips;
    const double left = (window.left() + table.left() + table.width() - 1.1 * dialog.width()) * Twips;
    return {MainForm::TwipsToPixels(static_cast<int>(left)), MainForm::TwipsToPixels(static_cast<int>(top))};
}

void VosSet::Form_Load()
{
    ApplyTranslucency(*this);
    Command1[0]->setGeometry(OkLeft, ButtonTop, ButtonWidth, ButtonHeight);
    ShowDialogPicture(*Command1[0], OkPicture);
    Command1[1]->setGeometry(OkLeft + qRound(CancelOffset * ButtonWidth), ButtonTop, ButtonWidth, ButtonHeight);
    ShowDialogPicture(*Command1[1], CancelPicture);

    for (int i = 0; i < ToggleCount; ++i) {
        // Pending flags start clear on the first load.
        PendingToggle[i] = false;
        const QRect label = Image1[i]->geometry();
        Command2[i]->setGeometry(label.left() + label.width() + ToggleGap, label.top() + ToggleDrop, ButtonWidth,
                                 ButtonHeight);
        Command2[i]->show();
    }
    // The first three show "on" whatever their switches hold.
    for (int i = MusicToggle; i <= VoicesToggle; ++i)
        ShowSwitch(i, true);
    // The language button shows the current language, not the one a click would switch to.
    ShowDialogPicture(*Command2[LanguageToggle], m_parts.table.DialectVoices() ? DialectPicture : MandarinPicture);
    ShowSwitch(VideoToggle, m_parts.video.VideoEnabled());
}

void VosSet::Command2_Click(int index)
{
    if (index < 0 || index >= ToggleCount)
        return;
    // The flag records an odd number of clicks since the dialog opened: two clicks on music leave
    // it false, so Cancel leaves music alone.
    PendingToggle[index] = !PendingToggle[index];
    ApplyToggle(index);
}

void VosSet::ApplyToggle(int index)
{
    SoundState& sound = m_parts.sound;
    switch (index) {
    case MusicToggle:
        // Switching music on restarts the music slot's file, looping at full volume.
        if (sound.MusicOn) {
            sound.MusicOn = false;
            m_parts.player.StopSound();
        } else {
            sound.MusicOn = true;
            m_parts.player.PlaySoundFile(sound.SoundFile[MusicSlot], true);
            m_parts.player.SetSoundVolume(SoundPlayer::FullVolume);
        }
        ShowSwitch(MusicToggle, sound.MusicOn);
        return;
    case EffectsToggle:
        sound.EffectsOn = !sound.EffectsOn;
        ShowSwitch(EffectsToggle, sound.EffectsOn);
        return;
    case VoicesToggle:
        sound.SoundOn = !sound.SoundOn;
        ShowSwitch(VoicesToggle, sound.SoundOn);
        // The props plug-in hears of the voice switch only while its state is above 0.
        if (m_parts.props.Prop_GameDllState() > 0)
            m_parts.props.rec_state(PromptSoundKind, sound.SoundOn, 0);
        return;
    case LanguageToggle: {
        // Dialect voices now mean a switch to Mandarin, and the voice path follows the new
        // language.
        const bool toMandarin = m_parts.table.DialectVoices();
        m_parts.table.SwitchVoiceLanguage(toMandarin);
        sound.VoicePath = toMandarin ? m_parts.player.MandarinVoicePath() : m_parts.player.DialectVoicePath();
        ShowDialogPicture(*Command2[LanguageToggle], toMandarin ? MandarinPicture : DialectPicture);
        return;
    }
    default:
        // Seat video is shown here, not switched.
        return;
    }
}

void VosSet::Command1_Click(int index)
{
    // The dialog is hidden first. For Cancel (1), each flagged toggle is applied once more, which
    // reverses it because every toggle flips its setting. OK (0) keeps the changes.
    hide();
    if (index == 1) {
        for (int k = 0; k < UndoableToggles; ++k) {
            if (PendingToggle[k])
                ApplyToggle(k);
        }
    }
    for (int k = 0; k < UndoableToggles; ++k)
        PendingToggle[k] = false;
}

void VosSet::ShowSwitch(int toggle, bool on)
{
    ShowDialogPicture(*Command2[toggle], on ? SwitchOnPicture : SwitchOffPicture);
}

void VosSet::ShowDialogPicture(PictureControl& control, int entry)
{
    // The entry picks a picture id from DialogPicIds, and LoadGifResource puts that picture on the
    // control.
    m_parts.pictures.LoadGifResource(m_parts.pictureIds.DialogPicIds[entry], control);
}
