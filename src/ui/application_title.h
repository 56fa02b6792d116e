#pragma once

// The program's name in its window and message boxes.
inline constexpr char ApplicationTitle[] = "岚港麻将";
