#pragma once

#include <QByteArray>

#include <cstdint>

// What the core asks of the table: the own seat, the layout steps of
// start-up, and clearing players and hands when the player leaves.
class TableSeam {
public:
    virtual ~TableSeam() = default;

    // custom(0).Seat: the own (or watched) seat bit, 0 while unknown.
    virtual uint8_t OwnSeatBit() const = 0;
    // Start-up: the player's account name (GBK bytes); a spectator's watched
    // user id, 0 for a player. The own seat is unknown again.
    virtual void SeatOwnPlayer(const QByteArray& accountName, bool spectator, double watchedUserId) = 0;

    // The two layout steps of start-up.
    virtual void LayoutPlayerPanels() = 0;
    virtual void LayoutPlayArea() = 0;

    // Leaving: a seat's player name is forgotten when its video goes.
    virtual void ForgetSeatName(int seat) = 0;
    // Leaving: the players' panels are emptied and their details forgotten,
    // except what names them across tables (account, voices, user id).
    virtual void ClearPlayers() = 0;

    // The voice language of the seats: true while the own seat speaks the
    // dialect (its dialect code is not "00").
    virtual bool DialectVoices() const = 0;
    // Mandarin: every seat's dialect code "00", male seats' voice code "30".
    // Dialect: every dialect code "27", male seats' voice codes as seated.
    virtual void SwitchVoiceLanguage(bool mandarin) = 0;

    // The per-hand resets, called in this order: the hand display, the wall
    // laid out anew, the hand data.
    virtual void ClearHandDisplay() = 0;
    virtual void ResetTableDisplay() = 0;
    virtual void ResetHandState() = 0;
};
