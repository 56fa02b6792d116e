#pragma once

#include "results/result_state.h"

#include <QStringList>

#include <array>

// Appends to each player's list the lines that name the player's winning
// patterns with their multipliers.
void ListWinPatterns(const std::array<ResultRow, 4>& rows, std::array<QStringList, 4>& lists);
