#pragma once

#include "protocol/frame.h"
#include "protocol/gbk_codec.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// A player-information frame (command 20) as the server writes it: the
// player's block and the table's settings beside it.
struct PlayerFrameFields {
    uint8_t seat = 0;             // header seat: 15 own, a seat bit, 0 not seated yet
    QByteArray account{};         // one byte per character
    QString username{};
    QString showId{};
    QString faceId{};
    uint8_t sex = 1;
    uint64_t coins = 0;
    QString level{};
    bool ready = false;
    int32_t wealth = 0;
    uint8_t diceRule = 0;
    uint8_t coinCap = 0;
    uint8_t propsAllowed = 0;     // 0: the props plug-in may run at this table
    uint32_t wins = 0;
};

inline Frame PlayerFrame(const PlayerFrameFields& f)
{
    Frame frame{};
    frame[3] = 20;
    frame[6] = f.seat;
    auto put = [&frame](int offset, const QByteArray& bytes) {
        for (int i = 0; i < bytes.size(); ++i)
            frame.at(offset + i) = static_cast<uint8_t>(bytes[i]);
    };
    put(16, gbk::encode(f.username));
    put(48, f.faceId.toLatin1());
    frame[64] = f.sex;
    for (int i = 0; i < 8; ++i)
        frame[96 + i] = static_cast<uint8_t>(f.coins >> (8 * i));
    put(112, gbk::encode(f.level));
    for (int i = 0; i < 4; ++i)
        frame[160 + i] = static_cast<uint8_t>(f.wins >> (8 * i));
    put(168, f.account);
    put(184, gbk::encode(f.showId));
    frame[208] = f.ready ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        frame[234 + i] = static_cast<uint8_t>(static_cast<uint32_t>(f.wealth) >> (8 * i));
    frame[238] = f.diceRule;
    frame[240] = f.coinCap;
    frame[255] = f.propsAllowed;
    return frame;
}
