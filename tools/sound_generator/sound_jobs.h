#pragma once

#include "effect_recipes.h"
#include "voice_catalog.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

constexpr int VoiceRate = 16000;
// The table plays a seat's voice on a channel of its own; a voice that ran
// on would still be speaking when the next claim or discard is called.
constexpr double MaxVoiceSeconds = 2.0;
// Anything quieter than this (about -30 dBFS) would not be heard at the table.
constexpr int MinAudiblePeak = 1000;

struct SoundPrograms {
    QString espeak;
    QString sox;
};

// Each returns the failure, empty on success.
QString RunProgram(const QString& program, const QStringList& arguments);
QString MakeVoice(const SoundPrograms& programs, const VoiceJob& job, const QString& workFile);
QString MakeEffect(const QString& sox, const EffectRecipe& recipe);

// Runs the jobs on `threads` threads; the failures, in no particular order.
QStringList RunInParallel(const QList<std::function<QString()>>& jobs, int threads);
