#pragma once

#include <QList>
#include <QString>

#include <utility>

// One settings file in the Windows INI format, read and written the way the
// private-profile functions did: GBK text, names matched without regard to
// ASCII case, every line the call does not touch left as it was.
class classIniFile
{
public:
    QString INIFileName() const;
    void setINIFileName(const QString& fileName);

    // "" when the file, the section or the key is missing.
    QString GetIniKey(const QString& section, const QString& key) const;

    // Creates the file, the section or the key as needed. A file that cannot
    // be read or replaced is left alone.
    void WriteIniKey(const QString& section, const QString& key, const QString& value);
    // The same as writing each key in turn, with the file replaced once.
    void WriteIniKeys(const QString& section, const QList<std::pair<QString, QString>>& entries);

    void DelIniKey(const QString& section, const QString& key);
    void DelIniSec(const QString& section);

private:
    QString m_INIFileName;
};
