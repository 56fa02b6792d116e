#pragma once

#include "doubles/recorder.h"
#include "platform/prop_plugin.h"

#include <stdexcept>
#include <vector>

// A props plug-in component that notes every call; it answers as told and
// throws from the member named in failIn.
class RecordingPropComponent : public PropPlugin, public Recorder {
public:
    bool Initdll(const QString& userName, const QString&, int16_t screenMode, int16_t option) override
    {
        Enter(QStringLiteral("Initdll %1 %2 %3").arg(userName).arg(screenMode).arg(option));
        return initAnswer;
    }
    void Rec_MSG(MessageFrame& msg) override
    {
        Enter(QStringLiteral("Rec_MSG %1").arg(msg[3]));
        messages.push_back(msg);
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
    int16_t GetScoreInfo(ScoreNames&, ScoreCoins&, RewardTexts&) override
    {
        Enter(QStringLiteral("GetScoreInfo"));
        return scoreAnswer;
    }
    void UpdataMyProp(bool flag) override { Enter(QStringLiteral("UpdataMyProp %1").arg(flag)); }
    void FixBuffPos() override { Enter(QStringLiteral("FixBuffPos")); }
    void InitExit(int16_t mode) override { Enter(QStringLiteral("InitExit %1").arg(mode)); }

    bool initAnswer = true;
    bool userAnswer = true;
    int16_t scoreAnswer = 1;
    QString failIn;
    std::vector<MessageFrame> messages;

private:
    void Enter(const QString& call)
    {
        note(call);
        if (!failIn.isEmpty() && call.startsWith(failIn))
            throw std::runtime_error("component error");
    }
};

// Hands out one prepared component, or none.
class OnePropComponentLoader : public PropPluginLoader {
public:
    std::unique_ptr<PropPlugin> CreatePropPlugin() override
    {
        ++creations;
        return std::move(component);
    }
    std::unique_ptr<RecordingPropComponent> component;
    int creations = 0;
};
