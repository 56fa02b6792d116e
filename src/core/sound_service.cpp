/*
 * Plays the client's sound through an AudioDevice. It keeps a file table filled from the shared
 * folder, one main buffer that each new main sound replaces, and four effect channels that are
 * each replaced in turn. The device is opened once and remembered in m_deviceOpen; while it is
 * closed, plays do nothing. A late no-output report drops every buffer and turns SoundOn off.
 */
#include "core/sound_service.h"

#include "core/sound_state.h"
#include "platform/audio_device.h"

#include <QDir>

namespace {

// The shared folder lies beside the program's folder.
const char* const CommonFolder = "../common";
constexpr int SilentVolume = 0;

} // namespace

SoundService::SoundService(SoundState& state, AudioDevice& audio, QString programFolder)
    : m_state(state)
    , m_audio(audio)
    , m_programFolder(std::move(programFolder))
{
    // The callback is cleared in the destructor so the device cannot call back into a destroyed
    // service.
    m_audio.onNoOutput = [this] { NoOutputFound(); };
}

SoundService::~SoundService()
{
    m_audio.onNoOutput = nullptr;
}

QString SoundService::SharedFolder(const char* folder) const
{
    // Program folder /a/b with folder f gives /a/common/f/, cleaned and ending in a slash ready
    // for a file name.
    return QDir::cleanPath(QDir(m_programFolder).filePath(QString::fromLatin1(CommonFolder) + QLatin1Char('/')
                                                          + QString::fromLatin1(folder)))
        + QLatin1Char('/');
}

QString SoundService::DialectVoicePath() const
{
    return SharedFolder(DialectVoiceFolder);
}

QString SoundService::MandarinVoicePath() const
{
    return SharedFolder(MandarinVoiceFolder);
}

void SoundService::InitSoundFileTable()
{
    const QString music = SharedFolder(MusicFolder);
    for (int slot = 0; slot < SoundSlotCount; ++slot) {
        const QString file = SoundSlotFile(slot);
        // An empty slot name stays empty rather than naming the bare folder.
        m_state.SoundFile[slot] = file.isEmpty() ? QString() : music + file;
    }
    // Voices start in the dialect.
    m_state.VoicePath = DialectVoicePath();
}

void SoundService::InitDirectSound()
{
    // The device is opened only once, and a failed open turns SoundOn off.
    if (!m_deviceOpen)
        m_deviceOpen = m_audio.Open();
    if (!m_deviceOpen)
        m_state.SoundOn = false;
}

void SoundService::NoOutputFound()
{
    m_deviceOpen = false;
    m_state.SoundOn = false;
    m_mainBuffer.reset();
    for (std::unique_ptr<SoundBuffer>& buffer : m_effectBuffers)
        buffer.reset();
}

void SoundService::StartSound()
{
    // The table is built even with sound off, so the settings dialog can still start the music by
    // its slot later.
    InitSoundFileTable();
    if (!m_state.SoundOn)
        return;
    InitDirectSound();
    PlaySoundFile(m_state.SoundFile[MusicSlot], true);
    SetSoundVolume(FullVolume);
}

void SoundService::PlaySoundFile(const QString& file, bool looping)
{
    // Whatever played on the main buffer ends here, the music too.
    if (m_mainBuffer) {
        m_mainBuffer->Stop();
        m_mainBuffer.reset();
    }
    // With no device the old buffer is still released, so nothing keeps playing.
    if (!m_deviceOpen)
        return;
    m_mainBuffer = m_audio.CreateBufferFromFile(file);
    if (m_mainBuffer)
        m_mainBuffer->Play(looping);
}

void SoundService::StopSound()
{
    // The buffer is kept, so a later SetSoundVolume still reaches it.
    if (m_mainBuffer)
        m_mainBuffer->Stop();
}

void SoundService::SetSoundVolume(int volume)
{
    if (volume < SilentVolume || volume > FullVolume || !m_mainBuffer)
        return;
    // Maps 0..3000 onto -3000..0, so 1500 gives -1500. It only reaches the current main buffer,
    // which is why StartSound sets the volume after it plays.
    m_mainBuffer->SetVolume(volume - FullVolume);
}

void SoundService::PlayEffectOnChannel(const QString& file, int channel)
{
    if (channel < 0 || channel >= EffectChannels || !m_deviceOpen)
        return;
    std::unique_ptr<SoundBuffer>& buffer = m_effectBuffers[channel];
    if (buffer) {
        buffer->Stop();
        buffer.reset();
    }
    buffer = m_audio.CreateBufferFromFile(file);
    if (!buffer)
        return;
    // Each channel holds one effect; a new effect on the same channel cuts off the old one.
    buffer->Play(false);
    buffer->SetVolume(EffectVolume);
}
