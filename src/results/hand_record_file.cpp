#include "results/hand_record_file.h"

#include "protocol/ini_file.h"
#include "results/portraits.h"
#include "results/score_board.h"
#include "ui/picture_control.h"

#include <QLabel>
#include <QListWidget>

#include <cmath>
#include <optional>

namespace {

constexpr int SheetLists = 8;
constexpr int ColouredLists = 4;
constexpr int32_t Black = 0;
const QColor LoadedNameColour(255, 0, 0);
// No sheet comes near this; a larger count in the file is damage.
constexpr int MaxStoredLines = 1000;
// A line that was empty or only blanks in the file.
const QString BlankLine = QStringLiteral(" ");

QString Section(int16_t handNo)
{
    return QStringLiteral("juNum:%1").arg(handNo);
}

QString NameKey(int i)
{
    return QStringLiteral("name( %1 )").arg(i);
}

QString PicIndexKey(int i)
{
    return QStringLiteral("PicIndex( %1 )").arg(i);
}

QString CountKey(int i)
{
    return QStringLiteral("count( %1 )").arg(i);
}

QString LineKey(int i, int j)
{
    return QStringLiteral("count( %1 )( %2 )").arg(i).arg(j);
}

QString ColourKey(int i)
{
    return QStringLiteral("count( %1 ) ForeColor").arg(i);
}

// The integer part of a stored count; none when it is no usable count.
std::optional<int> LineCount(const QString& text)
{
    bool isNumber = false;
    const double value = std::floor(text.toDouble(&isNumber));
    if (!isNumber || value < 0 || value > MaxStoredLines)
        return std::nullopt;
    return int(value);
}

// A colour value 0x00BBGGRR; none for text or a value of another kind.
std::optional<int32_t> StoredColour(const QString& text)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    if (!isNumber || value < 0 || value > 0x00FFFFFF)
        return std::nullopt;
    return int32_t(value);
}

// The list brought to exactly count lines: blank lines added at its end, or
// lines taken from its end.
void ResizeList(QListWidget& list, int count)
{
    while (list.count() < count)
        list.addItem(BlankLine);
    while (list.count() > count)
        delete list.takeItem(list.count() - 1);
}

} // namespace

HandRecordFile::HandRecordFile(QString path, Score& board, const std::array<ScoreSeat, 4>& seats,
                               PictureLoader& pictures, const PictureIdTables& ids)
    : m_path(std::move(path))
    , m_board(board)
    , m_seats(seats)
    , m_pictures(pictures)
    , m_ids(ids)
{
}

void HandRecordFile::SaveHandRecord(int16_t handNo)
{
    classIniFile ini;
    ini.setINIFileName(m_path);
    // In the order the keys were always written, but the file is replaced
    // once: a sheet has a hundred lines, and each replacement waits for the disk.
    QList<std::pair<QString, QString>> keys;
    for (int i = 0; i < 4; ++i) {
        const ScoreSeat& seat = m_seats[std::size_t(i)];
        keys.append({NameKey(i), seat.Name});
        keys.append({PicIndexKey(i), seat.PicIndex});
    }
    for (int i = 0; i < SheetLists; ++i) {
        const QListWidget& list = *m_board.State[std::size_t(i)];
        keys.append({CountKey(i), QString::number(list.count())});
        for (int j = 0; j < list.count(); ++j)
            keys.append({LineKey(i, j), list.item(j)->text()});
    }
    for (int i = 0; i < ColouredLists; ++i)
        keys.append({ColourKey(i), QString::number(m_board.ForeColor(i))});
    ini.WriteIniKeys(Section(handNo), keys);
}

void HandRecordFile::LoadHandRecord(int16_t handNo)
{
    if (handNo == 0)
        return;
    classIniFile ini;
    ini.setINIFileName(m_path);
    const QString section = Section(handNo);
    for (int i = 0; i < 4; ++i) {
        m_board.ID[std::size_t(i)]->setText(ini.GetIniKey(section, NameKey(i)));
        const QString picIndex = ini.GetIniKey(section, PicIndexKey(i));
        if (!picIndex.isEmpty())
            ShowPortrait(m_pictures, m_ids, picIndex, *m_board.Tou[std::size_t(i)]);
    }
    for (int i = 0; i < 4; ++i) {
        m_board.SetForeColor(i, Black);
        m_board.SetNameColour(i, LoadedNameColour);
    }
    for (int i = 0; i < SheetLists; ++i) {
        const QString stored = ini.GetIniKey(section, CountKey(i));
        // The lists after a missing count, and the colours, stay as they are.
        if (stored.isEmpty())
            return;
        const std::optional<int> count = LineCount(stored);
        if (!count) {
            qInfo("hand %d list %d: count \"%s\" unusable, the list keeps its lines", handNo, i, qPrintable(stored));
            continue;
        }
        QListWidget& list = *m_board.State[std::size_t(i)];
        ResizeList(list, *count);
        for (int j = 0; j < *count; ++j) {
            const QString line = ini.GetIniKey(section, LineKey(i, j));
            list.item(j)->setText(line.isEmpty() ? BlankLine : line);
        }
    }
    for (int i = 0; i < ColouredLists; ++i) {
        const QString stored = ini.GetIniKey(section, ColourKey(i));
        if (const std::optional<int32_t> colour = StoredColour(stored))
            m_board.SetForeColor(i, *colour);
        else
            qInfo("hand %d list %d: colour \"%s\" unusable", handNo, i, qPrintable(stored));
    }
}
