#pragma once

// Which of VideoState's once-flags guards what within a hand.
constexpr int LocalVideoOnce = 0;
constexpr int VideoServerOnce = 1;
constexpr int TableVideoOnce = 2;
constexpr int ExitOnce = 3;
