#pragma once

#include "protocol/tiles.h"

#include <QList>
#include <QString>
#include <QStringList>

// What a voice file says, by the ending of its name.
struct SpokenEnding {
    QString ending;
    QString text;
};

// Every tile of the set: honours, bamboo, characters, dots.
QList<TileCode> AllTiles();

// The spoken name of a tile ("东风", "三条", "七万", "九筒").
QString TileWord(TileCode tile);

// The tiles, the claims and kongs, and the voice quick phrases (1-based, in order).
QList<SpokenEnding> SpokenEndings(const QStringList& voicePhrases);
