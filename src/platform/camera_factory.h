#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Camera;
class Clock;

// Set to 1, the client films a test pattern with the player's name instead
// of a camera (for demos and several clients on a machine without one).
inline constexpr char TestCameraSwitch[] = "MJ_TEST_CAMERA";

// The test-pattern camera when the environment asks for it, else the real one.
std::unique_ptr<Camera> MakeCamera(Clock& clock, const QString& playerName, QObject* parent = nullptr);
