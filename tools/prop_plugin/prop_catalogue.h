#pragma once

#include <QString>

#include <cstdint>

// What each prop is called and how its use reads at the table.
namespace prop_catalogue {

constexpr int PropCount = 3;

bool IsKnown(int16_t prop);
// 0 for the first prop; the caller checks IsKnown first.
int IndexOf(int16_t prop);
int16_t PropAt(int index);

QString Name(int16_t prop);
// The bank's button for using it on a player.
QString UseButtonText(int16_t prop, const QString& target);
// The chat line every seat reads.
QString UseChatText(int16_t prop, const QString& user, const QString& target);
// The label over the target's portrait, and its colour (&H00BBGGRR).
QString LabelText(int16_t prop);
int32_t LabelColour(int16_t prop);
QString OutOfStockText(int16_t prop);
int StartStock(int16_t prop);

} // namespace prop_catalogue
