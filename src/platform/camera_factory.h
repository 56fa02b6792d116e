#pragma once

#include "platform/device_camera.h"

#include <QObject>
#include <QString>

#include <memory>

class Camera;
class Clock;

// Set to 1, the client films a test pattern with the player's name instead
// of a camera (for demos and several clients on a machine without one).
inline constexpr char TestCameraSwitch[] = "MJ_TEST_CAMERA";

// The test-pattern camera when the environment asks for it (the real input
// is then never made), else the machine's camera over realInput.
std::unique_ptr<Camera> MakeCamera(Clock& clock, const QString& playerName, DeviceCamera::InputMaker realInput,
                                   QObject* parent = nullptr);
