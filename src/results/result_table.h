#pragma once

#include "results/result_state.h"

#include <QString>

#include <cstdint>

// What the fields of a hand result row mean.
namespace ResultField {
constexpr int BaseStake = 0;
constexpr int Currency = 1;        // low byte 1: coins, else gold bars
constexpr int PatternCode = 2;
constexpr int RobbedKong = 5;      // above 0 marks the player
constexpr int FollowDealer = 6;    // 1 marks the player
constexpr int NoWildTile = 7;      // 1: yes
constexpr int WildPair = 10;       // 1 single, 2 double
constexpr int Dealer = 11;         // 1 marks the player
constexpr int GainLowest = 13;     // gain magnitude, little-endian through field 20
constexpr int GainHighest = 20;
constexpr int GainSign = 21;       // 2: negative
constexpr int LevelTitle = 22;     // up to eight GBK characters, lead and trail byte per field
constexpr int CoinCap = 38;        // 1: the winnings were capped
constexpr int ConcealedKongs = 39;
constexpr int AddedKongs = 40;
constexpr int ExposedKongs = 41;
constexpr int KongList = 42;
constexpr int KongListLast = 81;   // the fields after carry other data
constexpr int Pao = 82;            // 1: the player accepted the 跑 stake
constexpr int SevenPairsGrade = 83;
} // namespace ResultField

// The signed gain of the hand: fields 20..13 as one unsigned big-endian
// number, negated when field 21 is 2.
double HandGainOf(const ResultRow& row);

// The level title: GBK characters up to the first zero lead byte.
QString LevelTitleOf(const ResultRow& row);

// "金币" when the currency field's low byte is 1, "金条" otherwise.
QString CurrencyWord(const ResultRow& row);

// The name a kong line gives a tile code; empty for codes with no name.
QString TileName(int tileCode);
