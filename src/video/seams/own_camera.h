#pragma once

// What the table's start-up layout asks of seat video: the own camera.
class OwnCamera {
public:
    virtual ~OwnCamera() = default;
    // Places the camera picture over the own avatar and starts the camera.
    virtual void StartOwnCamera() = 0;
    virtual bool OwnCameraOn() const = 0;
};
