#pragma once

#include <cstdint>

// A key on the table picture, as the keyboard shortcuts take it: the main
// tick's time-out (F1) and the props plug-in's key requests press keys here.
class TableKeyHandler {
public:
    virtual ~TableKeyHandler() = default;
    virtual void Pic1_KeyDown(int16_t keyCode, int16_t shift) = 0;
};
