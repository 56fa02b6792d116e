#pragma once

#include <initializer_list>

class Clock;
class QWidget;

// Holds everything still for `seconds`, blocking, as the spectator's view
// pauses on an enlarged discard or a claim: the windows of `shown` are
// painted first, since nothing paints during the hold.
void HoldShown(Clock& clock, float seconds, std::initializer_list<QWidget*> shown);
