#pragma once

// The factors every layout coordinate of the 1024x768 design is multiplied
// by: 1 on the full-size screen, 800/1024 and 600/768 on the small one.
struct ScreenScale {
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    bool small() const { return ScaleX < 1.0f; }
};
