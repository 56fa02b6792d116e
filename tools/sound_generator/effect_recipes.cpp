#include "effect_recipes.h"

#include "protocol/voice_names.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// Fixed seeds: a rebuild makes the same sounds.
constexpr quint32 ShuffleSeed = 0x5851;
constexpr quint32 DiceSeed = 0xD1CE;

constexpr double MusicBeat = 0.5; // seconds
constexpr int BeatsPerBar = 4;

QString num(double value)
{
    return QString::number(value, 'f', 4);
}

// The frequency of a MIDI note number (69 is A4).
double noteHz(int note)
{
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

class Recipe
{
public:
    Recipe(QString sox, QString workDir, QString name) : m_sox(std::move(sox)), m_workDir(std::move(workDir)), m_name(std::move(name)) {}

    // A sox input made by a sox of its own, in sox's internal format.
    QString synth(const QString& effects) const
    {
        return QStringLiteral("|%1 -R -n -r %2 -c 1 -p %3").arg(m_sox).arg(EffectRate).arg(effects);
    }

    QString work(int part) const { return QStringLiteral("%1/%2-%3.wav").arg(m_workDir, m_name).arg(part); }

    static QStringList into(const QString& file)
    {
        return {QStringLiteral("-r"), QString::number(EffectRate), QStringLiteral("-c"), QStringLiteral("1"),
                QStringLiteral("-b"), QStringLiteral("16"), file};
    }

private:
    QString m_sox;
    QString m_workDir;
    QString m_name;
};

QStringList words(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A tile hitting the table: a bright noise click over a falling low thump.
EffectRecipe Discard(const Recipe& r, const QString& file)
{
    return {file,
            {QStringList{QStringLiteral("-m"), r.synth(QStringLiteral("synth 0.15 whitenoise highpass 1500 fade l 0 0.15 0.145 gain -4")),
                         r.synth(QStringLiteral("synth 0.15 sine 160:90 fade l 0.002 0.15 0.14"))}
             + Recipe::into(file) + words(QStringLiteral("gain -n -1"))}};
}

// Drawing a tile: a short, quieter and duller click.
EffectRecipe Draw(const Recipe& r, const QString& file)
{
    return {file,
            {QStringList{QStringLiteral("-m"), r.synth(QStringLiteral("synth 0.08 whitenoise bandpass 2500 2q fade l 0 0.08 0.075")),
                         r.synth(QStringLiteral("synth 0.08 sine 240 fade l 0.002 0.08 0.075 gain -6"))}
             + Recipe::into(file) + words(QStringLiteral("gain -n -8"))}};
}

// One train of tile clicks of random pitch, loudness and spacing, lasting at least `seconds`.
QStringList ClickTrain(const Recipe& r, QRandomGenerator& random, double seconds, double lowHz, double highHz, double gap)
{
    QStringList inputs;
    for (double at = 0; at < seconds;) {
        const double length = 0.015 + random.bounded(0.02);
        const double pause = 0.004 + random.bounded(gap);
        inputs.append(r.synth(QStringLiteral("synth %1 whitenoise bandpass %2 3q fade l 0 %1 %3 gain %4 pad 0 %5")
                                  .arg(num(length), num(lowHz + random.bounded(highHz - lowHz)), num(length * 0.9),
                                       num(-random.bounded(14.0)), num(pause))));
        at += length + pause;
    }
    return inputs;
}

// Shuffling: three overlapping trains of small clicks, fading in and out.
EffectRecipe Shuffle(const Recipe& r, const QString& file)
{
    constexpr double Seconds = 1.5;
    QRandomGenerator random(ShuffleSeed);
    EffectRecipe recipe{file, {}};
    QStringList mix{QStringLiteral("-m")};
    for (int train = 0; train < 3; ++train) {
        recipe.steps.append(ClickTrain(r, random, Seconds + 0.1, 1800, 4500, 0.07) + Recipe::into(r.work(train)));
        mix.append(r.work(train));
    }
    recipe.steps.append(mix + Recipe::into(file)
                        + words(QStringLiteral("trim 0 %1 fade q 0.05 %1 0.25 gain -n -1").arg(num(Seconds))));
    return recipe;
}

// Two dice: each bounces with shorter gaps and softer knocks until it rolls out.
EffectRecipe Dice(const Recipe& r, const QString& file)
{
    constexpr double Seconds = 1.0;
    QRandomGenerator random(DiceSeed);
    EffectRecipe recipe{file, {}};
    QStringList mix{QStringLiteral("-m")};
    for (int die = 0; die < 2; ++die) {
        QStringList inputs;
        double gap = 0.2 + 0.04 * die;
        double gain = -1.5 * die;
        double at = 0.03 * die;
        if (at > 0)
            inputs.append(r.synth(QStringLiteral("trim 0 %1").arg(num(at)))); // silence: the second die lands later
        while (at < Seconds) {
            constexpr double length = 0.025; // one knock
            inputs.append(r.synth(QStringLiteral("synth %1 whitenoise bandpass %2 4q fade l 0 %1 %3 gain %4 pad 0 %5")
                                      .arg(num(length), num(1400 + random.bounded(1600.0)), num(length * 0.9), num(gain),
                                           num(gap))));
            at += length + gap;
            gap = std::max(0.03, gap * (0.62 + random.bounded(0.12)));
            gain -= 1.6;
        }
        recipe.steps.append(inputs + Recipe::into(r.work(die)));
        mix.append(r.work(die));
    }
    recipe.steps.append(mix + Recipe::into(file)
                        + words(QStringLiteral("trim 0 %1 fade q 0 %1 0.12 gain -n -1").arg(num(Seconds))));
    return recipe;
}

// The turn prompt: two short beeps.
EffectRecipe Prompt(const Recipe&, const QString& file)
{
    return {file, {QStringList{QStringLiteral("-n")} + Recipe::into(file)
                       + words(QStringLiteral("synth 0.1 sine 880 fade q 0.005 0.1 0.02 pad 0 0.08 repeat 1 gain -n -3"))}};
}

// A rising chime of three notes (C6 E6 G6), the last left to ring.
EffectRecipe Chime(const Recipe& r, const QString& file)
{
    QStringList inputs;
    const std::array<int, 3> notes = {84, 88, 91};
    for (size_t i = 0; i < notes.size(); ++i) {
        const double length = i + 1 < notes.size() ? 0.14 : 0.7;
        inputs.append(r.synth(QStringLiteral("synth %1 pluck %2 sine mix %3 fade q 0 %1 %4")
                                  .arg(num(length), num(noteHz(notes[i])), num(2 * noteHz(notes[i])), num(length / 2))));
    }
    return {file, {inputs + Recipe::into(file) + words(QStringLiteral("gain -n -1"))}};
}

// The background music: a pentatonic tune in C over a plucked bass, 32 beats.
// Every note fades to silence inside its own time, so the end joins the start
// without a click.
EffectRecipe Music(const Recipe& r, const QString& file)
{
    struct Note {
        int note;
        int beats;
    };
    const std::array<Note, 25> tune = {{
        {76, 1}, {74, 1}, {72, 1}, {69, 1},
        {67, 2}, {69, 1}, {72, 1},
        {74, 1}, {76, 1}, {74, 1}, {72, 1},
        {69, 3}, {67, 1},
        {67, 1}, {69, 1}, {72, 1}, {74, 1},
        {76, 2}, {79, 1}, {76, 1},
        {74, 1}, {72, 1}, {69, 1}, {74, 1},
        {72, 4},
    }};
    const std::array<int, 8> bass = {48, 43, 50, 45, 43, 48, 43, 48};

    QStringList melody;
    for (const Note& n : tune) {
        const double length = n.beats * MusicBeat;
        melody.append(r.synth(QStringLiteral("synth %1 pluck %2 sine mix %3 lowpass 3000 fade q 0.005 %1 %4 gain -2")
                                  .arg(num(length), num(noteHz(n.note)), num(noteHz(n.note + 12)),
                                       num(std::min(0.3, length / 2)))));
    }
    QStringList low;
    for (int note : bass) {
        const double length = BeatsPerBar * MusicBeat;
        low.append(r.synth(QStringLiteral("synth %1 pluck %2 lowpass 800 fade q 0.01 %1 %3")
                               .arg(num(length), num(noteHz(note)), num(length / 2))));
    }
    return {file,
            {melody + Recipe::into(r.work(0)), low + Recipe::into(r.work(1)),
             QStringList{QStringLiteral("-m"), QStringLiteral("-v"), QStringLiteral("1"), r.work(0), QStringLiteral("-v"),
                         QStringLiteral("0.6"), r.work(1)}
                 + Recipe::into(file) + words(QStringLiteral("gain -n -3"))}};
}

} // namespace

QList<EffectRecipe> EffectRecipes(const QString& sox, const QString& musicDir, const QString& workDir)
{
    using Maker = EffectRecipe (*)(const Recipe&, const QString&);
    const std::array<std::pair<int, Maker>, 7> makers = {{
        {MusicSlot, Music},
        {DiscardSlot, Discard},
        {DrawSlot, Draw},
        {ShuffleSlot, Shuffle},
        {DiceSlot, Dice},
        {PromptSlot, Prompt},
        {ConsecutiveSlot, Chime},
    }};
    QList<EffectRecipe> recipes;
    for (const auto& [slot, make] : makers) {
        const QString name = SoundSlotFile(slot);
        recipes.append(make(Recipe(sox, workDir, name.section(QLatin1Char('.'), 0, 0)), musicDir + QLatin1Char('/') + name));
    }
    return recipes;
}
