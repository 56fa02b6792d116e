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

// The player has left the seat: what described the player goes; the account
// name, show id, voices, hand visibility and user id stay, so that a
// spectator still finds the watched player by them.
inline void ForgetPlayerDetails(PlayerDetail& detail)
{
    detail.username.clear();
    detail.FaceId.clear();
    detail.Region.clear();
    detail.LevelTitle.clear();
    detail.Sex = 0;
    detail.Points = 0;
    detail.Credit = 0;
    detail.ucoin = 0;
    detail.Logins = 0;
    detail.Disconnects = 0;
    detail.Wins = 0;
    detail.Losses = 0;
}

// A seat's player name and portrait as the score board and the hand record
// keep them.
struct ScoreSeat {
    QString Name;
    QString PicIndex;  // the portrait 0..19 as decimal text
};
