/*
 * Lets a test play the props plug-in and its loader. RecordingPropComponent notes every call
 * through Enter into its journal, answers from public fields a test sets, and runs optional hooks.
 * A call can be made to fail by naming it in failIn. The queue of PropSendItem entries feeds
 * CheckSendBuff and GetSendBuff in first-in, first-out order. OnePropComponentLoader passes the
 * one prepared component to the client.
 */
#pragma once

#include "doubles/recorder.h"
#include "platform/prop_plugin.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// One item the component hands out through GetSendBuff.
struct PropSendItem {
    // Only kind and text are required; frame, geometry and style default to empty or default
    // values.
    PropSendItem(int16_t kind, QString text, QByteArray frame = {}, PropPlugin::Geometry geometry = {},
                 PropPlugin::Style style = {})
        : kind(kind)
        , text(std::move(text))
        , frame(std::move(frame))
        , geometry(std::move(geometry))
        , style(std::move(style))
    {
    }
    int16_t kind;
    QString text;
    QByteArray frame;
    PropPlugin::Geometry geometry;
    PropPlugin::Style style;
};

// A props plug-in component that notes every call; it answers as told and
// throws from the member named in failIn.
class RecordingPropComponent : public PropPlugin, public Recorder {
public:
    bool Initdll(const QString& userName, const QString& loginKey, const QString& caller, QWidget* mainWindow,
                 const QString& skin, PropPlugin* component, const Omitted& omitted, int16_t screenMode,
                 int16_t option) override
    {
        // These fields are saved before Enter, so they are kept even when failIn makes Initdll
        // throw.
        initLoginKey = loginKey;
        initCaller = caller;
        initWindow = mainWindow;
        initSkin = skin;
        initComponentIsSelf = component == this;
        // True also when omitted holds no entries, since all_of over an empty range is true.
        initOmittedEmpty = std::all_of(omitted.begin(), omitted.end(), [](const QVariant& value) { return !value.isValid(); });
        Enter(QStringLiteral("Initdll %1 %2 %3").arg(userName).arg(screenMode).arg(option));
        return initAnswer;
    }
    void Rec_MSG(MessageFrame& msg) override
    {
        // Byte 3 is the frame's command number. The frame is stored only after Enter, so a failing
        // Rec_MSG keeps nothing.
        Enter(QStringLiteral("Rec_MSG %1").arg(msg[3]));
        messages.push_back(msg);
        if (onMessage)
            onMessage(msg);
    }
    void ClearUser(int16_t seat) override { Enter(QStringLiteral("ClearUser %1").arg(seat)); }
    void rec_state(int16_t kind, bool flag, int16_t seat) override
    {
        Enter(QStringLiteral("rec_state %1 %2 %3").arg(kind).arg(flag).arg(seat));
    }
    bool SetUserinfo(const QString& userName, const QByteArray&, uint8_t, int16_t seat, bool, uint8_t,
                     const QString&, const QString&) override
    {
        Enter(QStringLiteral("SetUserinfo %1 %2").arg(userName).arg(seat));
        return userAnswer;
    }
    void Ainit(const QString& file) override { Enter(QStringLiteral("Ainit %1").arg(file)); }
    void InitShowEnd() override { Enter(QStringLiteral("InitShowEnd")); }
    void InitShowNext(bool firstDeal) override { Enter(QStringLiteral("InitShowNext %1").arg(firstDeal)); }
    bool GetBaoInfo(ChestPositions& positions, ChestPoint& centre, SeatPoints& seatPoints, ChestPoint& labelPoint,
                    RewardSteps& steps, QImage& closedChest, ChestSize& closedSize, QImage& openChest,
                    ChestSize& openSize) override
    {
        // Enter comes first, so a failing call leaves every output argument untouched.
        Enter(QStringLiteral("GetBaoInfo"));
        positions = chestPositions;
        centre = chestCentre;
        seatPoints = seatRewardPoints;
        labelPoint = rewardLabelPoint;
        steps = rewardSteps;
        closedChest = closedChestPicture;
        closedSize = closedChestSize;
        openChest = openChestPicture;
        openSize = openChestSize;
        return chestsOffered;
    }
    void ShowGif(int16_t kind, bool begins) override
    {
        Enter(QStringLiteral("ShowGif %1 %2").arg(kind).arg(begins));
        if (onShowGif)
            onShowGif();
    }
    int16_t GetScoreInfo(ScoreNames& names, ScoreCoins& coins, RewardTexts& rewards) override
    {
        Enter(QStringLiteral("GetScoreInfo"));
        // The outputs are filled only when the answer is 1. Any other answer leaves the caller's
        // values as they were.
        if (scoreAnswer == 1) {
            names = scoreNames;
            coins = scoreCoins;
            rewards = rewardTexts;
        }
        return scoreAnswer;
    }
    int32_t CheckSendBuff() override
    {
        Enter(QStringLiteral("CheckSendBuff"));
        // With sendCount unset this is the queue length: two queued items give 2.
        return sendCount.value_or(static_cast<int32_t>(queued.size()));
    }
    void GetSendBuff(QImage&, QString& text, QByteArray& frame, int16_t& kind, Geometry& geometry,
                     Style& style) override
    {
        Enter(QStringLiteral("GetSendBuff"));
        // An empty queue leaves every output as the caller passed it.
        if (queued.empty())
            return;
        // Items leave from the front, in the order the test queued them. The image argument is
        // never written.
        const PropSendItem item = queued.front();
        queued.pop_front();
        text = item.text;
        frame = item.frame;
        kind = item.kind;
        geometry = item.geometry;
        style = item.style;
        // Runs after the item has left the queue, so the hook sees the shorter queue.
        if (onItem)
            onItem();
    }
    void SetKeyDown(int16_t keyCode) override { Enter(QStringLiteral("SetKeyDown %1").arg(keyCode)); }
    void setbankstate(int16_t state) override { Enter(QStringLiteral("setbankstate %1").arg(state)); }
    bool ShowCbVideo(int16_t seat, bool show, int16_t option) override
    {
        Enter(QStringLiteral("ShowCbVideo %1 %2 %3").arg(seat).arg(show).arg(option));
        return videoAnswer;
    }
    void UpdataMyProp(bool flag) override { Enter(QStringLiteral("UpdataMyProp %1").arg(flag)); }
    void FixBuffPos() override { Enter(QStringLiteral("FixBuffPos")); }
    void InitExit(int16_t mode) override { Enter(QStringLiteral("InitExit %1").arg(mode)); }

    bool initAnswer = true;
    bool userAnswer = true;
    // Only 1 makes GetScoreInfo fill in names, coins and rewards.
    int16_t scoreAnswer = 1;
    bool videoAnswer = true;  // what ShowCbVideo answers
    ScoreNames scoreNames;
    ScoreCoins scoreCoins{};
    RewardTexts rewardTexts;
    // GetBaoInfo's answer and layout: no chests unless told.
    bool chestsOffered = false;
    ChestPositions chestPositions{};
    ChestPoint chestCentre{};
    SeatPoints seatRewardPoints{};
    ChestPoint rewardLabelPoint{};
    RewardSteps rewardSteps{};
    QImage closedChestPicture;
    ChestSize closedChestSize{};
    QImage openChestPicture;
    ChestSize openChestSize{};
    std::function<void()> onShowGif;  // after ShowGif was noted
    // What Initdll was given besides the name, screen mode and option.
    QString initLoginKey;
    QString initCaller;
    QWidget* initWindow = nullptr;
    QString initSkin;
    bool initComponentIsSelf = false;
    bool initOmittedEmpty = false;
    std::deque<PropSendItem> queued;
    std::optional<int32_t> sendCount;  // what CheckSendBuff says instead of the queue's length
    std::function<void()> onItem;  // after an item was handed out
    std::function<void(MessageFrame&)> onMessage;  // with the frame Rec_MSG was given
    // Each call as noted, before failIn is looked at.
    std::function<void(const QString&)> onCall;
    // Matched as a prefix of the noted call text. For example "Init" fails Initdll, InitShowEnd,
    // InitShowNext and InitExit alike, while "Initdll" fails only the first.
    QString failIn;
    std::vector<MessageFrame> messages;

private:
    void Enter(const QString& call)
    {
        // The call is journaled and passed to onCall before any throw, so a failing call still
        // shows in the journal.
        note(call);
        if (onCall)
            onCall(call);
        if (!failIn.isEmpty() && call.startsWith(failIn))
            throw std::runtime_error("component error");
    }
};

// Hands out one prepared component, or none.
class OnePropComponentLoader : public PropPluginLoader {
public:
    PropPluginHandle CreatePropPlugin() override
    {
        ++creations;
        // release empties component, so a second call hands out a handle holding null while
        // creations still counts it.
        return PropPluginHandle(component.release(), std::default_delete<PropPlugin>());
    }
    std::unique_ptr<RecordingPropComponent> component;
    int creations = 0;
};
