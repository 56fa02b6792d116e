#pragma once

#include <QString>
#include <QStringList>

// The program's quick-phrase file "chat.ini": kept as UTF-8 in the sources,
// installed in GBK as the client's INI reader reads it.

inline const char* const PhraseFileName = "chat.ini";
inline const char* const VoicePhraseSection = "Phrase1";
inline const char* const TextPhraseSection = "Phrase2";
constexpr int MaxPhrases = 99;

// Writes the UTF-8 source in GBK. Returns the failure, empty on success; a
// character GBK lacks is a failure, as it would reach the players as '?'.
QString InstallPhraseFile(const QString& sourceFile, const QString& installedFile);

// The phrases of a section as the client lists them: keys 1..num. Returns
// the failure (a count outside 0..MaxPhrases, an empty phrase), empty on success.
QString ReadPhrases(const QString& installedFile, const QString& section, QStringList* phrases);
