#pragma once

#include <cstdint>

// The toolbar's button actions, which the title bar's buttons share.
class ToolbarActions {
public:
    static constexpr int16_t SettingsButton = 3;
    static constexpr int16_t MinimizeButton = 4;
    static constexpr int16_t ExitButton = 8;

    virtual ~ToolbarActions() = default;
    // As a click on toolbar button index: 3 shows or hides the sound
    // settings, 4 minimises, 8 shows or hides the exit dialog.
    virtual void AnNiu_Click(int16_t index) = 0;
};
