#pragma once

#include "platform/camera.h"
#include "platform/timer.h"

#include <QImage>
#include <QString>

class Clock;

// A camera for machines without one (demos, tests, several clients on one
// machine): colour bars that move a little with every frame and the
// player's name, ten frames a second from a timer. It always starts.
class TestPatternCamera : public Camera {
    Q_OBJECT

public:
    TestPatternCamera(Clock& clock, QString playerName, QObject* parent = nullptr);

    int32_t StartCapture() override;
    void StopCapture() override;
    void CloseCapture() override;

    // The picture of frame number frame (160 x 120).
    static QImage Pattern(int frame, const QString& playerName);

private:
    void captureFrame();

    Timer m_timer;
    QString m_playerName;
    int m_frame = 0;
};
