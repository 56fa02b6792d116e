#pragma once

#include "social/table_control_parts.h"

// The toolbar's hover pictures until the toolbar is built: nothing hovers,
// so nothing goes back.
class StandInToolbarHovers : public ToolbarHovers {
public:
    void ResetButtonHovers() override {}
};
