#pragma once

#include "platform/prop_plugin.h"
#include "protocol/frame.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <deque>
#include <optional>

// The treasure chests' layout and pictures, given once when the plug-in loads.
struct PropChestLayout {
    PropPlugin::ChestPositions ChestPos{};
    PropPlugin::ChestPoint ChestCentre{};
    PropPlugin::SeatPoints SeatRewardPos{};
    PropPlugin::ChestPoint RewardLabelPos{};
    PropPlugin::RewardSteps RewardSteps{};
    QImage ClosedChestPicture;
    PropPlugin::ChestSize ChestSize{};
    QImage OpenChestPicture;
    PropPlugin::ChestSize OpenChestSize{};
};

// The props plug-in as the host keeps it: its state, the item it last
// handed over, the hand's props results and the per-hand flags of its score
// and chest screens.
struct PropHostState {
    // 0 not loaded, -1 not wanted or failed, 1 loaded, 2 loaded with chests.
    int16_t Prop_GameDllState = 0;
    bool PropReady = false;        // loading succeeded
    bool PropResultReady = false;  // the hand's props results can be fetched
    // Loading the plug-in lets the main window see every key before the
    // control with the focus (it passes F1 to F6 on).
    bool KeyPreview = false;

    // An unload asked for while a call into the plug-in ran: made, with
    // this flag, once that call has returned.
    bool PropUnloadPending = false;
    int16_t PropUnloadFlag = 0;

    // The plug-in's frames fetched but not yet handed to the send ring (it
    // gets one only while it is empty, at most ten a second), and when the
    // last one was handed over, in the clock's ms.
    std::deque<Frame> PropWaitingFrames;
    std::optional<qint64> PropFrameHandedMs;

    // The last item of GetSendBuff; the picture is kept, never shown.
    QImage PropBuffPicture;
    QString PropBuffText;
    QByteArray PropBuffFrame;
    int16_t PropBuffKind = -1;
    PropPlugin::Geometry PropBuffGeometry;
    PropPlugin::Style PropBuffStyle;

    bool PropScorePending = false;  // the hand is over and its result screen waits for the plug-in
    bool PropDrawnHand = false;     // the drawn hand went to the plug-in: its own score screen ends it
    qint64 PropScoreWaitStart = 0;  // when the hand went to the plug-in, in the clock's ms
    bool PropBusy = false;          // the own chest was clicked
    PropPlugin::ScoreNames PropScoreName;
    PropPlugin::ScoreCoins PropScoreCoins{};
    PropPlugin::RewardTexts PropRewardText;

    int16_t PropScoreShown = 0;
    int16_t PropScoreStep = 0;
    int16_t PropShowReset = 0;
    bool ChestsShown = false;  // this hand's chest screen came up

    PropChestLayout ChestLayout;
};
