#include "architecture/include_rules.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringView>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

struct FolderRule {
    QString folder;
    QStringList mayInclude;  // besides the folder itself
    bool peerSeams = false;  // may include the seams/ of the other subsystems
};

const QStringList Subsystems{u"table"_s, u"play"_s, u"results"_s, u"spectator"_s, u"social"_s, u"video"_s};

// The dependency arrows: what each folder may include besides itself. A file
// in a folder's seams/ keeps that folder's row, minus the rest of its own
// folder, so seams drag in no more than their peers may see.
const QHash<QString, FolderRule>& rules()
{
    static const QStringList belowSubsystems{u"core"_s, u"ui"_s, u"protocol"_s, u"platform"_s, u"anigif"_s};
    static const QList<FolderRule> table{
        // Of Qt, protocol may include Core only; platform any module.
        {u"protocol"_s, {}},
        {u"platform"_s, {}},
        {u"anigif"_s, {u"platform"_s}},
        // The win animation control is one of the window's controls.
        {u"ui"_s, {u"protocol"_s, u"platform"_s, u"anigif"_s}},
        // core/seams/ are core's own: the interfaces the folders above implement.
        {u"core"_s, {u"ui"_s, u"protocol"_s, u"platform"_s, u"anigif"_s}},
        // A subsystem reaches its peers only through the seams/ they publish.
        {u"table"_s, belowSubsystems, true},
        {u"play"_s, belowSubsystems, true},
        {u"results"_s, belowSubsystems, true},
        {u"spectator"_s, belowSubsystems, true},
        {u"social"_s, belowSubsystems, true},
        {u"video"_s, belowSubsystems, true},
        {u"dispatch"_s, belowSubsystems + Subsystems},
        {u"app"_s, belowSubsystems + Subsystems + QStringList{u"dispatch"_s}},
    };
    static const QHash<QString, FolderRule> byFolder = [] {
        QHash<QString, FolderRule> rows;
        for (const auto& row : table)
            rows.insert(row.folder, row);
        return rows;
    }();
    return byFolder;
}

struct IncludeLine {
    int line;
    QString header;
    bool angled;
};

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The run of characters satisfying `part` that ends just before `end`.
template <typename Part>
QStringView runBefore(QStringView text, qsizetype end, Part part)
{
    qsizetype start = end;
    while (start > 0 && part(text[start - 1]))
        --start;
    return text.sliced(start, end - start);
}

qsizetype skipBlanks(QStringView text, qsizetype i)
{
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    return i;
}

// The #include directives of a C++ file. A directive counts only where the
// preprocessor would see one: not inside a comment or a string literal.
QList<IncludeLine> includeLines(QStringView text)
{
    QList<IncludeLine> found;
    const qsizetype n = text.size();
    const auto at = [&](qsizetype k) { return k < n ? text[k] : QChar(); };
    int line = 1;
    bool lineStart = true;  // nothing but blanks and comments yet on this line
    qsizetype i = 0;
    const auto moveTo = [&](qsizetype end) {
        end = std::min(end, n);
        line += static_cast<int>(text.sliced(i, end - i).count(u'\n'));
        i = end;
    };
    // Plain string and character literals end at their line's end at the latest.
    const auto skipQuoted = [&](QChar quote) {
        ++i;
        while (i < n && text[i] != quote && text[i] != u'\n') {
            if (text[i] == u'\\' && at(i + 1) != u'\n')
                ++i;
            ++i;
        }
        if (at(i) == quote)
            ++i;
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'\n') {
            ++line;
            lineStart = true;
            ++i;
        } else if (c == u'/' && at(i + 1) == u'/') {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (c == u'/' && at(i + 1) == u'*') {
            const qsizetype end = text.indexOf(u"*/", i + 2);
            moveTo(end < 0 ? n : end + 2);
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'#' && lineStart) {
            lineStart = false;
            i = skipBlanks(text, i + 1);
            if (text.sliced(i).startsWith(u"include") && !isIdentifierChar(at(i + 7))) {
                const qsizetype open = skipBlanks(text, i + 7);
                const QChar close = at(open) == u'"' ? u'"' : at(open) == u'<' ? u'>' : QChar();
                const qsizetype end = close.isNull() ? -1 : text.indexOf(close, open + 1);
                const qsizetype lineEnd = text.indexOf(u'\n', open);
                if (end > open && (lineEnd < 0 || end < lineEnd)) {
                    found.append({line, text.sliced(open + 1, end - open - 1).toString(), close == u'>'});
                    i = end + 1;
                }
            }
        } else if (c == u'"') {
            lineStart = false;
            static const QStringList rawPrefixes{u"R"_s, u"u8R"_s, u"uR"_s, u"UR"_s, u"LR"_s};
            if (!rawPrefixes.contains(runBefore(text, i, isIdentifierChar))) {
                skipQuoted(u'"');
                continue;
            }
            // R"delimiter( ... )delimiter" may span lines.
            const qsizetype open = text.indexOf(u'(', i + 1);
            if (open < 0) {
                moveTo(n);
                continue;
            }
            const QString closing = u')' + text.sliced(i + 1, open - i - 1).toString() + u'"';
            const qsizetype end = text.indexOf(closing, open + 1);
            moveTo(end < 0 ? n : end + closing.size());
        } else if (c == u'\'') {
            lineStart = false;
            const auto numberPart = [](QChar p) { return isIdentifierChar(p) || p == u'\'' || p == u'.'; };
            const QStringView before = runBefore(text, i, numberPart);
            if (!before.isEmpty() && before.front().isDigit())
                ++i;  // a digit separator, as in 1'000
            else
                skipQuoted(u'\'');
        } else {
            lineStart = false;
            ++i;
        }
    }
    return found;
}

// The folder whose rules a file keeps. Files directly under src/ (the shared
// precompiled header) go into every target through protocol's, so they keep
// protocol's rules.
QString folderOf(const QString& path)
{
    return path.contains(u'/') ? path.section(u'/', 0, 0) : u"protocol"_s;
}

// A folder, or a folder's seams/: the units that must not include each other.
QString unitOf(const QString& path)
{
    const QString folder = folderOf(path);
    return path.startsWith(folder + u"/seams/"_s) ? folder + u"/seams"_s : folder;
}

// The header an include names, as a path below src/; a relative one is taken
// from the including file's folder, as the compiler looks there first.
QString resolvedHeader(const QString& file, const QString& header)
{
    if (header.startsWith(u"./") || header.startsWith(u"../"))
        return QDir::cleanPath(QFileInfo(file).path() + u'/' + header);
    return QDir::cleanPath(header);
}

// Why a folder may not include `header`; empty if it may.
QString brokenArrow(const FolderRule& rule, const QString& header)
{
    const QString target = header.section(u'/', 0, 0);
    if (target == rule.folder || rule.mayInclude.contains(target))
        return {};
    if (rule.peerSeams && Subsystems.contains(target)) {
        if (header.startsWith(target + u"/seams/"_s))
            return {};
        return u"%1 may include only %2/seams/, not the rest of %2"_s.arg(rule.folder, target);
    }
    return u"%1 may not include %2"_s.arg(rule.folder, target);
}

// Qt's headers as they are spelled in includes: QString, QtCore/QString,
// QtWidgets, qglobal.h.
bool isQtHeader(const QString& header)
{
    static const QRegularExpression lowerCase(u"^q\\w*\\.h$"_s);
    return header.startsWith(u'Q') || lowerCase.match(header).hasMatch();
}

bool isQtCoreHeader(const QString& qtCoreDir, const QString& header)
{
    QString name = header;
    if (header.contains(u'/')) {
        if (!header.startsWith(u"QtCore/"))
            return false;
        name = header.sliced(7);
    }
    if (qtCoreDir.isEmpty() || name.split(u'/').contains(u".."))
        return false;
    return QFileInfo(QDir(qtCoreDir).filePath(name)).isFile();
}

}  // namespace

QString qtCoreHeaderDir(const QStringList& includeDirs)
{
    // CMake lists both QtCore/ itself and the Qt include root that holds every
    // module; only the first may answer for protocol.
    for (const auto& dir : includeDirs) {
        const QDir candidate(dir);
        if (candidate.dirName() == u"QtCore" && candidate.exists(u"qglobal.h"_s))
            return candidate.absolutePath();
    }
    for (const auto& dir : includeDirs) {
        const QDir candidate(dir + u"/QtCore"_s);
        if (candidate.exists(u"qglobal.h"_s))
            return candidate.absolutePath();
    }
    return {};
}

QStringList includeRuleViolations(const QList<SourceFile>& files, const QString& qtCoreDir)
{
    QStringList violations;
    // (including unit, included unit) -> the first include line that joins them
    QMap<std::pair<QString, QString>, QString> reaches;
    for (const auto& file : files) {
        const QString folder = folderOf(file.path);
        const auto rule = rules().constFind(folder);
        if (rule == rules().cend()) {
            violations << u"%1: %2 has no row in the include rules"_s.arg(file.path, folder);
            continue;
        }
        for (const auto& include : includeLines(file.text)) {
            const QString where = u"%1:%2 includes "_s.arg(file.path).arg(include.line);
            if (include.angled) {
                if (folder == u"protocol" && isQtHeader(include.header) && !isQtCoreHeader(qtCoreDir, include.header))
                    violations << where + u'<' + include.header + u">: protocol may include only Qt Core headers"_s;
                continue;
            }
            const QString header = resolvedHeader(file.path, include.header);
            if (!header.contains(u'/') || !rules().contains(header.section(u'/', 0, 0)))
                continue;
            const std::pair link{unitOf(file.path), unitOf(header)};
            if (folderOf(header) != folder && !reaches.contains(link))
                reaches.insert(link, where + header);
            if (const QString broken = brokenArrow(*rule, header); !broken.isEmpty())
                violations << where + header + u": "_s + broken;
            else if (unitOf(file.path) == folder + u"/seams"_s && unitOf(header) == folder)
                violations << where + header + u": a seam header may not drag in the rest of its folder"_s;
        }
    }
    for (auto it = reaches.cbegin(); it != reaches.cend(); ++it) {
        const auto& [from, to] = it.key();
        const auto back = reaches.constFind({to, from});
        if (from < to && back != reaches.cend())
            violations << u"%1 and %2 include each other (%3; %4)"_s.arg(from, to, it.value(), back.value());
    }
    return violations;
}
