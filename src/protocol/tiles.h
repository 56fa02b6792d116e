#pragma once

#include <cstdint>

// A tile code is one byte: the suit as one bit in the high nibble (1 honours,
// 2 bamboo, 4 characters, 8 dots) and the rank 1..9 in the low nibble.
using TileCode = int16_t;

constexpr TileCode RedDragon = 0x15;
constexpr TileCode FourWindsSetCode = 88;  // the four winds declared as one kong

constexpr int TilePictureCount = 184;
constexpr int PicturesPerView = 36;
constexpr int StandingBackPicture = 7;
constexpr int LyingBackPicture = 8;
constexpr int LargeFacePictures = 144;
constexpr int FourWindsPictures = 180;

// The number of times a bit can be halved before it is at most 1:
// 1 -> 0, 2 -> 1, 4 -> 2, 8 -> 3, and 0 -> 0.
uint8_t BitToIndex(uint8_t flag);
uint8_t IndexToBit(uint8_t index);

inline int SuitBit(TileCode code) { return (code / 16) % 16; }
inline int Rank(TileCode code) { return code % 16; }
inline int SuitIndex(TileCode code) { return BitToIndex(static_cast<uint8_t>(SuitBit(code))); }

// 0 own (bottom), 1 left, 2 top, 3 right.
int RelativeSeat(uint8_t ownSeatBit, uint8_t seatBit);

// The picture of a face in view 0..3: 36 x view + 9 x suit index + rank - 1;
// the four-winds set has one picture per view from 180 on.
int TilePictureIndex(int view, TileCode code);

// A code the tile tables and the seen counts can hold: one suit bit and a
// rank of 1..9.
bool IsTile(TileCode code);
// The own hand's large upright face.
int LargeFacePictureIndex(TileCode code);
