#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// How one effect or the music is made: sox runs in order, each given its
// arguments; the last one writes the file.
struct EffectRecipe {
    QString file;
    QList<QStringList> steps;
};

constexpr int EffectRate = 22050;

// Every used slot of the sound table, written into musicDir. Intermediate
// files go to workDir; sox is the program the recipes' pipes run.
QList<EffectRecipe> EffectRecipes(const QString& sox, const QString& musicDir, const QString& workDir);
