#include "platform/camera_factory.h"

#include "platform/qt_camera.h"
#include "platform/test_pattern_camera.h"

#include <QByteArray>
#include <QtGlobal>

std::unique_ptr<Camera> MakeCamera(Clock& clock, const QString& playerName, QObject* parent)
{
    const QByteArray wanted = qgetenv(TestCameraSwitch).trimmed();
    if (!wanted.isEmpty() && wanted != "0")
        return std::make_unique<TestPatternCamera>(clock, playerName, parent);
    return std::make_unique<QtCamera>(clock, parent);
}
