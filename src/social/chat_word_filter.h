#pragma once

#include <QString>

// The chat's word filter: every typed line before it is sent and every line
// that arrives. Each listed word is removed wherever it occurs, case
// sensitive, in the list's order, each on what the previous one left.
QString FilterChatText(const QString& text);
