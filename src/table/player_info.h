#pragma once

#include "protocol/frame.h"

#include <QString>

struct PlayerDetail;

// Fills detail from a player-information frame; VoiceSet and HandVisible are
// left as they are. An empty FaceId reads "m1".
void DecodePlayerInfo(PlayerDetail& detail, const Frame& frame);

// The portrait 0..19 of a FaceId: "m1".."m10" are 0..9, "w1".."w10" 10..19;
// anything else is portrait 0.
int PortraitIndex(const QString& faceId);
