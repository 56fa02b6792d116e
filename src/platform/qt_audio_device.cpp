#include "platform/qt_audio_device.h"

#include "platform/sound_gain.h"
#include "platform/wav_header.h"

#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

QtSoundBuffer::QtSoundBuffer(std::unique_ptr<QSoundEffect> effect)
    : m_effect(std::move(effect))
{
}

QtSoundBuffer::~QtSoundBuffer() = default;

void QtSoundBuffer::Play(bool looping)
{
    m_effect->setLoopCount(looping ? QSoundEffect::Infinite : 1);
    m_effect->play();
}

void QtSoundBuffer::Stop()
{
    // The next play starts from the beginning again.
    m_effect->stop();
}

void QtSoundBuffer::SetVolume(int32_t hundredthsOfDecibel)
{
    m_effect->setVolume(LinearGain(hundredthsOfDecibel));
}

bool QtAudioDevice::Open()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;
    m_output = QMediaDevices::defaultAudioOutput();
    return !m_output.isNull();
}

std::unique_ptr<SoundBuffer> QtAudioDevice::CreateBufferFromFile(const QString& path)
{
    if (m_output.isNull())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !ReadWavFormat(file))
        return nullptr;
    file.close();

    auto effect = std::make_unique<QSoundEffect>(m_output);
    effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    if (effect->status() == QSoundEffect::Error)
        return nullptr;
    return std::make_unique<QtSoundBuffer>(std::move(effect));
}
