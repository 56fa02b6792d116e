/*
 * Chooses between the test-pattern camera and the machine's own camera by an environment switch.
 */
#include "platform/camera_factory.h"

#include "platform/test_pattern_camera.h"

#include <QByteArray>
#include <QtGlobal>

#include <utility>

std::unique_ptr<Camera> MakeCamera(Clock& clock, const QString& playerName, DeviceCamera::InputMaker realInput,
                                   QObject* parent)
{
    // Whitespace is trimmed, so an unset, blank or "0" value keeps the real camera; "1" or "yes"
    // selects the pattern.
    const QByteArray wanted = qgetenv(TestCameraSwitch).trimmed();
    if (!wanted.isEmpty() && wanted != "0")
        return std::make_unique<TestPatternCamera>(clock, playerName, parent);
    return std::make_unique<DeviceCamera>(std::move(realInput), QString::fromLatin1(DeviceFolder), parent);
}
