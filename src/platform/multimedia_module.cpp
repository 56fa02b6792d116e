/*
 * Loads the multimedia module on first need and resolves its audio and video factory functions,
 * which the create methods call to make devices.
 */
#include "platform/multimedia_module.h"

#include "platform/audio_device.h"
#include "platform/video_input.h"

#include <QDir>
#include <QtDebug>

MultimediaModule::MultimediaModule(const QString& moduleFolder)
    : m_module(QDir(moduleFolder).filePath(QString::fromLatin1(ModuleName)))
{
}

bool MultimediaModule::Load()
{
    // The load is tried once; a failure is not retried on later calls.
    if (!m_loadTried) {
        m_loadTried = true;
        m_createAudio = reinterpret_cast<CreateAudioFunction>(m_module.resolve("mj_create_audio_device"));
        m_createVideo = reinterpret_cast<CreateVideoFunction>(m_module.resolve("mj_create_video_input"));
        if (!m_createAudio || !m_createVideo) {
            qWarning().noquote() << "multimedia: no sound output or camera:" << m_module.errorString();
            // Both are cleared if either is missing, so the module is used only when it offers
            // both.
            m_createAudio = nullptr;
            m_createVideo = nullptr;
        }
    }
    return m_createAudio != nullptr;
}

std::unique_ptr<AudioDevice> MultimediaModule::CreateAudioDevice()
{
    return Load() ? std::unique_ptr<AudioDevice>(m_createAudio()) : nullptr;
}

std::unique_ptr<VideoInput> MultimediaModule::CreateVideoInput(Clock& clock)
{
    return Load() ? std::unique_ptr<VideoInput>(m_createVideo(&clock)) : nullptr;
}
