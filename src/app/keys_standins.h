#pragma once

#include "social/table_keys.h"

#include <QtGlobal>

// The props plug-in's bank state until the host can pass it on: Esc on the
// table notes it.
class StandInPropBank : public PropBank {
public:
    void setbankstate(int16_t state) override { qInfo("props bank state %d: not passed on yet", state); }
};
