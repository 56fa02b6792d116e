#include "platform/qt_audio_device.h"
#include "platform/qt_camera.h"

// The multimedia module's side (see multimedia_module.h): the only code that
// links Qt Multimedia, reached through these two functions.

extern "C" Q_DECL_EXPORT AudioDevice* mj_create_audio_device()
{
    return new QtAudioDevice;
}

extern "C" Q_DECL_EXPORT VideoInput* mj_create_video_input(Clock* clock)
{
    return clock ? new QtCamera(*clock) : nullptr;
}
