#pragma once

#include <cstdint>

// How the table's keys, its toolbar and its hover handling reach each other:
// they are built apart and meet through these.

// The main window's own key handler (`Form_KeyDown`); the toolbar's minimise
// button runs it with F1, the boss key.
class WindowKeys {
public:
    static constexpr int16_t F1Key = 112;

    virtual ~WindowKeys() = default;
    virtual void Form_KeyDown(int16_t keyCode, int16_t shift) = 0;
};

// The toolbar's hover pictures; a move over the bare table puts every hovered
// button back to its normal picture.
class ToolbarHovers {
public:
    virtual ~ToolbarHovers() = default;
    virtual void ResetButtonHovers() = 0;
};
