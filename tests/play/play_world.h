/*
 * Assembles the play components over a TableWorld so that tests can drive turn moves and read what
 * the client would send. Members are built in declaration order, each taking references to those
 * above it: the transport, tile images, zhahu notice and own-hand display feed one TurnSteps,
 * which the input, 跑, kong, claim, automatic and move components then share. The constructor body
 * runs after all of them exist; it places the own seat and loads each claim button's starting
 * picture. Deal and Offer then set up a hand and an open offer, and Sent drains the transport's
 * send ring.
 */
#pragma once

#include "core/frame_transport.h"
#include "core/zhahu_notice.h"
#include "doubles/frame_bytes.h"
#include "doubles/seam_doubles.h"
#include "doubles/table_world.h"
#include "play/automatic_player.h"
#include "play/claim_buttons.h"
#include "play/hidden_tile_reveal.h"
#include "play/kong_choices.h"
#include "play/own_hand_input.h"
#include "play/own_voice.h"
#include "play/pao_choice.h"
#include "play/play_events.h"
#include "play/play_turn_moves.h"
#include "play/turn_steps.h"
#include "table/own_hand_display.h"
#include "table/table_showdown_tiles.h"
#include "table/tile_images.h"
#include "table/wall_geometry.h"
#include "ui/picture_control.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

#include <vector>

// The play actions over the real own-hand display, the main window's controls
// and a real transport, whose send ring holds what would go to the server.
// The own seat is bit 4; its hand fills slots 4.. with controls 40.., laid
// out in the row as the deal leaves it; the player is logged in and the hand
// has started.
struct PlayWorld : TableWorld {
    static constexpr uint8_t OwnSeatBit = 4;
    static constexpr int FirstImage = 40;

    explicit PlayWorld(float scale = 1.0f)
        : TableWorld(scale)
    {
        // At scale 0.78125 the table picture is 800 by 600.
        form.table.Pic1->setGeometry(0, 0, qRound(1024 * scale), qRound(768 * scale));
        state.session.LoggedIn = true;
        state.session.ButtonLatched[2] = true;
        state.session.CountdownStart = 8;
        SeatRecord& own = state.table.custom[0];
        own.Seat = OwnSeatBit;
        // The own hand starts at seat 0's origin for this scale.
        own.HandX = SeatOriginsAt(scale, scale)[0].HandX;
        own.HandY = SeatOriginsAt(scale, scale)[0].HandY;
        own.FirstConcealed = 4;
        // Rounded half to even: at scale 0.78125, 37.5 becomes 38 and 60.9375 becomes 61.
        state.table.TileWidth[0] = RoundHalfEven(48 * scale);
        state.table.TileHeight[0] = RoundHalfEven(78 * scale);
        for (PictureControl* tile : form.table.MJ_Image)
            tile->show();
        // Button i takes picture id OperationPicIds[3i]; Offer later moves buttons 1 and up to 3i
        // + 1.
        for (std::size_t i = 0; i < form.claims.Operation.size(); ++i)
            pictures.LoadGifResource(state.pictureIds.OperationPicIds[3 * i], *form.claims.Operation[i]);
    }

    // The own concealed hand, in slot order, standing in the row.
    void Deal(std::initializer_list<TileCode> tiles)
    {
        SeatRecord& own = state.table.custom[0];
        // Slots run from FirstConcealed: with 4 and fourteen tiles, slots 4 to 17 get controls 40
        // to 53, each placed at its row place.
        own.ConcealedCount = static_cast<int16_t>(tiles.size());
        int k = own.FirstConcealed;
        for (TileCode tile : tiles) {
            own.Hand[k] = HandSlot{SlotConcealed, tile, static_cast<int16_t>(FirstImage + k - own.FirstConcealed)};
            form.table.MJ_Image[own.Hand[k].ImageIndex]->setExactGeometry(RowPlace(k));
            ++k;
        }
    }

    // x steps by the full slot index, not the offset from FirstConcealed, so slot 4 lies four
    // widths right of HandX; the width is read at the moment of the call.
    QRectF RowPlace(int slot) const
    {
        const SeatRecord& own = state.table.custom[0];
        return QRectF(own.HandX + state.table.TileWidth[0] * slot, own.HandY, state.table.TileWidth[0],
                      state.table.TileHeight[0]);
    }

    // An offer opened the turn: the claim buttons up, the countdown running.
    void Offer(bool canDiscard)
    {
        // A fresh offer: turn state 0, not answered, a countdown of 5 with TimeoutCount 2;
        // canDiscard maps to CanDiscard -1 or 0.
        state.play.TurnState = 0;
        state.play.Answered = false;
        state.table.CanDiscard = canDiscard ? -1 : 0;
        state.session.TurnCountdownOn = true;
        state.countdown.Countdown = 5;
        state.session.TimeoutCount = 2;
        form.claims.Number->show();
        form.claims.Time_Img->show();
        // Button 0 keeps what the constructor loaded; the others switch to picture 3i + 1 and are
        // enabled and shown.
        for (std::size_t i = 1; i < form.claims.Operation.size(); ++i) {
            pictures.LoadGifResource(state.pictureIds.OperationPicIds[3 * i + 1], *form.claims.Operation[i]);
            form.claims.Operation[i]->setEnabled(true);
            form.claims.Operation[i]->show();
        }
    }

    PictureControl& Tile(int image) { return *form.table.MJ_Image[image]; }
    // The control of an own hand slot.
    PictureControl& SlotTile(int slot) { return Tile(state.table.custom[0].Hand[slot].ImageIndex); }

    // Reads ConcealedCount slots from FirstConcealed, so it follows the hand after a move shrinks
    // or shifts it.
    std::vector<TileCode> HandTiles() const
    {
        const SeatRecord& own = state.table.custom[0];
        std::vector<TileCode> tiles;
        for (int k = own.FirstConcealed; k < own.FirstConcealed + own.ConcealedCount; ++k)
            tiles.push_back(own.Hand[k].Tile);
        return tiles;
    }

    // What went to the send ring, frame by frame, as nonzero bytes.
    std::vector<FrameBytes> Sent()
    {
        // Only whole frames are popped, so fewer than FrameSize bytes stay queued; reading drains
        // the ring, and a second call returns only what was sent after the first.
        std::vector<FrameBytes> frames;
        while (state.link.SendRing.queued() >= FrameSize) {
            Frame frame{};
            for (uint8_t& byte : frame)
                byte = state.link.SendRing.pop();
            // Zero bytes are dropped, so expected frames list only their nonzero positions.
            frames.push_back(NonzeroBytes(frame));
        }
        return frames;
    }

    static void Mouse(QWidget& target, QEvent::Type type, Qt::MouseButton button = Qt::NoButton,
                      QPoint at = QPoint(2, 2))
    {
        // Only a press carries the button as held; moves and releases report none, as Qt reports
        // for the release of the last held button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
        // sendEvent delivers synchronously, so the handler has run by the time Mouse returns.
        QApplication::sendEvent(&target, &event);
    }
    static void Click(QWidget& target, Qt::MouseButton button, QPoint at = QPoint(2, 2))
    {
        // A press then a release at the same point.
        Mouse(target, QEvent::MouseButtonPress, button, at);
        Mouse(target, QEvent::MouseButtonRelease, button, at);
    }
    // A place on the table picture where no control lies.
    static constexpr QPoint BareTable{300, 250};

    // Member order is construction order: the transport has to come before steps, and steps before
    // every component below that holds it.
    FrameTransport transport{state.link, state.session, socket,     timers.TimerKeepAlive, lobby, exit,
                             dispatcher, chat,          proxy,      propPlugin,            tableSeam, leave};
    TileImages tiles{form.table, pictures, state.pictureIds};
    frmZhahu zhahu{state.session, fatal, &form};
    OwnHandDisplay hand{state.table, state.tick, tiles, form.table, state.scale};
    TurnSteps steps{TurnParts{.play = state.play,
                              .session = state.session,
                              .countdown = state.countdown,
                              .claims = form.claims,
                              .pictures = pictures,
                              .pictureIds = state.pictureIds,
                              .sender = transport,
                              .hand = hand,
                              .zhahu = zhahu,
                              .spectatorMode = state.launch.SpectatorMode}};
    TableShowdownTiles showdownTiles{state.table, state.tick, tiles, state.scale};
    HiddenTileReveal reveal{showdownTiles, state.scale};
    OwnHandInput input{steps, form.table, state.launch, reveal};
    PaoChoice pao{steps};
    OwnVoice voice{soundPlayer, state.sound, hand};
    KongChoices kongs{steps, voice};
    ClaimButtons buttons{steps, voice, kongs, form, *form.table.Pic1};
    AutomaticPlayer automatic{steps, voice, kongs, buttons};
    RecordingTableKeys keys;
    // The moves combine the shared steps, the 跑 choice, the automatic player and the recording
    // keys double.
    PlayTurnMoves moves{steps, pao, automatic, keys};
    PlayEvents events{fatal, form.table, form.claims, input, pao, buttons, kongs};
};

// Frames the server sees from the own seat.
inline FrameBytes PassFrame()
{
    // The pass is the value byte FrameValues + 1 set to 1.
    return {{FrameCommandLow, CmdOperation}, {FrameSeat, PlayWorld::OwnSeatBit}, {FrameValues + 1, 1}};
}

// high lands in byte 14 and low in byte 15; a value of 0 would drop out of the compared bytes.
inline FrameBytes DiscardFrame(int high, int low)
{
    return {{FrameCommandLow, CmdDiscard}, {FrameSeat, PlayWorld::OwnSeatBit}, {14, high}, {15, low}};
}
