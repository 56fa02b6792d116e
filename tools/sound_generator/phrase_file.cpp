/*
 * Installs the UTF-8 phrase source as a GBK file, then reads numbered phrases back out of a
 * section of the installed file. InstallPhraseFile decodes the source, converts it, checks the
 * conversion and writes the result atomically. ReadPhrases reads the keys num and 1..num through
 * the INI reader, so it must run on the file InstallPhraseFile wrote.
 */
#include "phrase_file.h"

#include "protocol/gbk_codec.h"
#include "protocol/ini_file.h"

#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QStringDecoder>

#include <cmath>

QString InstallPhraseFile(const QString& sourceFile, const QString& installedFile)
{
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(sourceFile, source.errorString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(source.readAll());
    if (utf8.hasError())
        return QStringLiteral("%1 is not UTF-8").arg(sourceFile);
    const QByteArray bytes = gbk::encode(text);
    // The GBK bytes must decode back to the same text; any character that does not survive the
    // round trip fails the install.
    if (gbk::decode(bytes) != text)
        return QStringLiteral("%1 holds characters that GBK lacks").arg(sourceFile);

    QSaveFile installed(installedFile);
    if (!installed.open(QIODevice::WriteOnly) || installed.write(bytes) != bytes.size() || !installed.commit())
        return QStringLiteral("cannot write %1: %2").arg(installedFile, installed.errorString());
    return QString();
}

QString ReadPhrases(const QString& installedFile, const QString& section, QStringList* phrases)
{
    classIniFile ini;
    ini.setINIFileName(installedFile);
    bool isNumber = false;
    // num is parsed as a number and rounded: "3" gives 3, "2.6" gives 3, and a value that does not
    // parse fails.
    const double count = ini.GetIniKey(section, QStringLiteral("num")).toDouble(&isNumber);
    const long rounded = std::lround(count);
    if (!isNumber || rounded < 0 || rounded > MaxPhrases)
        return QStringLiteral("%1: [%2] num is not a count of 0..%3").arg(installedFile, section).arg(MaxPhrases);
    // phrases is cleared only after num passes. Keys 1..num are then read in order, and the first
    // empty phrase ends with a failure, leaving the phrases read so far in the list.
    phrases->clear();
    for (long i = 1; i <= rounded; ++i) {
        const QString phrase = ini.GetIniKey(section, QString::number(i));
        if (phrase.isEmpty())
            return QStringLiteral("%1: [%2] phrase %3 is missing").arg(installedFile, section).arg(i);
        phrases->append(phrase);
    }
    return QString();
}
