#include "protocol/ini_file.h"

#include "protocol/gbk_codec.h"

#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>
#include <QStringView>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The value buffer held 1024 bytes including the terminating NUL.
constexpr qsizetype MaxValueBytes = 1023;
constexpr char LineEnd[] = "\r\n";

enum class LineKind { Other, Section, Key };

struct Line
{
    QByteArray text; // as in the file, without its line end
    QByteArray end;  // "\r\n", "\n", "\r", or empty for a last line without one
    LineKind kind = LineKind::Other;
    QString name;
    QString value;
};

struct SectionRange
{
    std::size_t header;
    std::size_t end; // the next section's header, or the end of the file
};

std::ptrdiff_t offset(std::size_t index)
{
    return static_cast<std::ptrdiff_t>(index);
}

bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

QChar asciiLower(QChar ch)
{
    return ch >= u'A' && ch <= u'Z' ? QChar(ch.unicode() + (u'a' - u'A')) : ch;
}

bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

// Every argument went through the ANSI code page on its way to the file, so a
// character GBK lacks is a '?' both when written and when looked up.
QString throughAnsi(const QString& text)
{
    return gbk::decode(gbk::encode(text));
}

void classify(Line& line)
{
    const QString decoded = gbk::decode(line.text);
    const QStringView text = trimBlanks(decoded);
    line.kind = LineKind::Other;
    line.name.clear();
    line.value.clear();
    if (text.startsWith(u'[')) {
        const qsizetype close = text.lastIndexOf(u']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(text.sliced(1, close - 1)).toString();
        }
        return;
    }
    if (text.startsWith(u';'))
        return;
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return;
    line.kind = LineKind::Key;
    line.name = trimBlanks(text.first(equals)).toString();
    line.value = trimBlanks(text.sliced(equals + 1)).toString();
}

Line makeLine(const QString& text)
{
    Line line{gbk::encode(text), QByteArray(LineEnd), LineKind::Other, {}, {}};
    classify(line);
    return line;
}

// Lines end in CR LF, LF or a bare CR, as the profile functions read them.
std::vector<Line> splitLines(const QByteArray& bytes)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        Line line;
        line.text = bytes.sliced(start, end - start);
        if (end == bytes.size()) {
            start = end;
        } else if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
            line.end = QByteArray(LineEnd);
            start = end + 2;
        } else {
            line.end = QByteArray(1, bytes[end]);
            start = end + 1;
        }
        classify(line);
        lines.push_back(std::move(line));
    }
    return lines;
}

// A missing file reads as empty; one that exists but cannot be read gives
// nothing, so that a write never replaces it with a file of one key.
std::optional<std::vector<Line>> readLines(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::vector<Line>{};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return splitLines(bytes);
}

void writeLines(const QString& path, const std::vector<Line>& lines)
{
    QByteArray bytes;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bytes += lines[i].text;
        const bool last = i + 1 == lines.size();
        bytes += lines[i].end.isEmpty() && !last ? QByteArray(LineEnd) : lines[i].end;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

std::optional<SectionRange> findSection(const std::vector<Line>& lines, QStringView name)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !sameName(lines[i].name, name))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && lines[end].kind != LineKind::Section)
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<Line>& lines, SectionRange section,
                                   QStringView name)
{
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        if (lines[i].kind == LineKind::Key && sameName(lines[i].name, name))
            return i;
    }
    return std::nullopt;
}

std::size_t lastKeyOrHeader(const std::vector<Line>& lines, SectionRange section)
{
    std::size_t last = section.header;
    for (std::size_t i = section.header + 1; i < section.end; ++i) {
        if (lines[i].kind == LineKind::Key)
            last = i;
    }
    return last;
}

// A name is usable only when the line written for it reads back as that same
// name; anything else (an '=' in a key, a line break, a key that looks like a
// header or a comment) would turn into a different entry of the file.
std::optional<QString> sectionName(const QString& section)
{
    const QString name = trimBlanks(throughAnsi(section)).toString();
    if (name.isEmpty() || name.contains(u'\r') || name.contains(u'\n'))
        return std::nullopt;
    const Line header = makeLine(u'[' + name + u']');
    if (header.kind != LineKind::Section || header.name != name)
        return std::nullopt;
    return name;
}

std::optional<QString> keyName(const QString& key)
{
    const QString name = trimBlanks(throughAnsi(key)).toString();
    if (name.isEmpty() || name.contains(u'\r') || name.contains(u'\n'))
        return std::nullopt;
    const Line line = makeLine(name + u'=');
    if (line.kind != LineKind::Key || line.name != name)
        return std::nullopt;
    return name;
}

// The profile call ends a value at a NUL, and the file ends it at a line break.
QString storableValue(const QString& value)
{
    QString text = throughAnsi(value);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\0' || text[i] == u'\r' || text[i] == u'\n') {
            text.truncate(i);
            break;
        }
    }
    return text;
}

QString cutToAnsiBytes(const QString& text, qsizetype maxBytes)
{
    if (gbk::encode(text).size() <= maxBytes)
        return text;
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bytes += gbk::encodeChar(text[i]).size();
        if (bytes > maxBytes)
            return text.first(i); // never half of a double-byte character
    }
    return text;
}

// What the caller saw: the profile call drops one pair of enclosing quotes and
// truncates; the caller then trims blanks and removes NULs.
QString profileValue(const QString& stored)
{
    QString value = stored;
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front()) {
        value = value.sliced(1, value.size() - 2);
    }
    value = trimBlanks(cutToAnsiBytes(value, MaxValueBytes)).toString();
    value.remove(QChar(u'\0'));
    return value;
}

} // namespace

QString classIniFile::INIFileName() const
{
    return m_INIFileName;
}

void classIniFile::setINIFileName(const QString& fileName)
{
    m_INIFileName = fileName;
}

QString classIniFile::GetIniKey(const QString& section, const QString& key) const
{
    const auto sectionText = sectionName(section);
    const auto keyText = keyName(key);
    if (!sectionText || !keyText)
        return {};
    const auto lines = readLines(m_INIFileName);
    if (!lines)
        return {};
    const auto range = findSection(*lines, *sectionText);
    if (!range)
        return {};
    const auto index = findKey(*lines, *range, *keyText);
    if (!index)
        return {};
    return profileValue((*lines)[*index].value);
}

void classIniFile::WriteIniKey(const QString& section, const QString& key, const QString& value)
{
    WriteIniKeys(section, {{key, value}});
}

void classIniFile::WriteIniKeys(const QString& section, const QList<std::pair<QString, QString>>& entries)
{
    const auto sectionText = sectionName(section);
    if (!sectionText)
        return;
    auto lines = readLines(m_INIFileName);
    if (!lines)
        return;
    bool changed = false;
    for (const auto& [key, value] : entries) {
        const auto keyText = keyName(key);
        if (!keyText)
            continue;
        Line entry = makeLine(*keyText + u'=' + storableValue(value));
        if (const auto range = findSection(*lines, *sectionText)) {
            if (const auto index = findKey(*lines, *range, *keyText))
                (*lines)[*index] = std::move(entry);
            else
                lines->insert(lines->begin() + offset(lastKeyOrHeader(*lines, *range) + 1), std::move(entry));
        } else {
            lines->push_back(makeLine(u'[' + *sectionText + u']'));
            lines->push_back(std::move(entry));
        }
        changed = true;
    }
    if (changed)
        writeLines(m_INIFileName, *lines);
}

void classIniFile::DelIniKey(const QString& section, const QString& key)
{
    const auto sectionText = sectionName(section);
    const auto keyText = keyName(key);
    if (!sectionText || !keyText)
        return;
    auto lines = readLines(m_INIFileName);
    if (!lines)
        return;
    const auto range = findSection(*lines, *sectionText);
    if (!range)
        return;
    const auto index = findKey(*lines, *range, *keyText);
    if (!index)
        return;
    lines->erase(lines->begin() + offset(*index));
    writeLines(m_INIFileName, *lines);
}

void classIniFile::DelIniSec(const QString& section)
{
    const auto sectionText = sectionName(section);
    if (!sectionText)
        return;
    auto lines = readLines(m_INIFileName);
    if (!lines)
        return;
    const auto range = findSection(*lines, *sectionText);
    if (!range)
        return;
    lines->erase(lines->begin() + offset(range->header), lines->begin() + offset(range->end));
    writeLines(m_INIFileName, *lines);
}
