#pragma once

#include <Qt>

#include <optional>

// The `MousePointer` values a hosted control knows.
inline constexpr int MousePointerDefault = 0;
inline constexpr int MousePointerCustom = 99;

// The cursor shape of a `MousePointer` value; nothing for the default, the
// custom icon and values no pointer has.
std::optional<Qt::CursorShape> mousePointerShape(int pointer);
// Whether the value names a pointer at all.
bool isMousePointer(int pointer);
