#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The players' records live beside the seams, so the settlement can be given
// them; the rest of the table model is in seat_record.h.

// One player's information as the server sends it.
struct PlayerDetail {
    QString username;
    QString FaceId;
    uint8_t Sex = 0;
    QString Region;
    double Points = 0;
    double Credit = 0;
    double ucoin = 0;
    QString LevelTitle;
    uint32_t Logins = 0;
    uint32_t Disconnects = 0;
    uint32_t Wins = 0;
    uint32_t Losses = 0;
    QByteArray AccountName;
    QString ShowId;
    QString Dialect;
    QString VoiceCode;
    uint8_t VoiceSet = 0;
    int16_t HandVisible = 0;
    double UserId = 0;
};

// A seat's player name and portrait as the score board and the hand record
// keep them.
struct ScoreSeat {
    QString Name;
    QString PicIndex;  // the portrait 0..19 as decimal text
};
