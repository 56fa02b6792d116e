#pragma once

#include "voice_words.h"

#include <QList>
#include <QString>
#include <QStringList>

// One voice file to speak, and the names that are the same recording.
struct VoiceJob {
    QString text;
    QString voice; // espeak-ng voice: language and variant ("cmn+f3")
    int pitch = 50; // espeak-ng pitch, 0..99
    QString file;
    QStringList links;
};

// Every voice the table can ask for under commonDir: both voice folders,
// each dialect code, voice code and sex with its voice set, each ending.
// The dialect code picks no recording of its own (the folder decides the
// language), so the other code's name is a link to the same file.
QList<VoiceJob> VoiceJobs(const QString& commonDir, const QList<SpokenEnding>& endings);
