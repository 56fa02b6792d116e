#pragma once

#include "platform/prop_plugin.h"

#include <cstdint>

// Where a prop's label goes over a seat's portrait, in pixels of the table
// picture at the screen's scale, and how it shows.
namespace seat_label {

// Shown 6 times 500 ms: 3 s.
constexpr int32_t IntervalMs = 500;
constexpr int32_t Intervals = 6;
constexpr int32_t CentreAlignment = 2;

// relativeSeat 0..3.
PropPlugin::Geometry Geometry(int relativeSeat, double scale);
PropPlugin::Style Style(int32_t colour, double scale);

} // namespace seat_label
