#include "platform/qt_audio_device.h"

#include "platform/sound_gain.h"
#include "platform/wav_header.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace {

// The files are a few seconds of sound at most; a load that takes longer
// than this has failed.
constexpr int LoadTimeoutMs = 3000;
constexpr int LoadPollMs = 1;

// Qt loads the file on a thread of its own and reports back through queued
// calls. Waiting for the end of the load here means a file its decoder
// refuses gives no buffer, and no load is under way when the program ends
// (Qt 6.4 hangs at exit then). Only queued calls are delivered meanwhile: no
// timer, input or socket handler runs inside a sound call.
bool FinishLoading(const QSoundEffect& effect)
{
    const QDeadlineTimer deadline(LoadTimeoutMs);
    while (effect.status() == QSoundEffect::Loading && !deadline.hasExpired()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (effect.status() == QSoundEffect::Loading)
            QThread::msleep(LoadPollMs);
    }
    return effect.status() == QSoundEffect::Ready;
}

} // namespace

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
    if (!FinishLoading(*effect))
        return nullptr;
    return std::make_unique<QtSoundBuffer>(std::move(effect));
}
