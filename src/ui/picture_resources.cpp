/*
 * Fills the per-role tables of picture ids and loads compiled-in pictures by id from
 * ":/pictures/<id>". The text overload of LoadGifResource turns a table entry into a number and
 * hands it to the virtual int overload. ResourcePictureLoader answers that overload by checking
 * the resource exists and leaving the decoding to the control.
 */
#include "ui/picture_resources.h"

#include "ui/picture_control.h"

#include <QFile>

namespace {

// Numbers the entries one after another from firstId: entry i holds firstId + i, so a table of 4
// from 126 holds "126" to "129".
template <std::size_t N>
void FillFrom(std::array<QString, N>& table, int firstId)
{
    for (std::size_t i = 0; i < N; ++i)
        table[i] = QString::number(firstId + static_cast<int>(i));
}

} // namespace

void InitResourceIds(PictureIdTables& tables, float scaleX)
{
    FillFrom(tables.ButtonPicIds, 101);
    // Any scale other than exactly 1 counts as the small screen. Entries 0 and 1 keep "101" and
    // "102", and entry 2 becomes "381".
    if (scaleX != 1.0f) {
        // The small screen has its own toolbar pictures from entry 2 on.
        for (std::size_t i = 2; i < tables.ButtonPicIds.size(); ++i)
            tables.ButtonPicIds[i] = QString::number(379 + static_cast<int>(i));
    }
    FillFrom(tables.TilePicIds, 201);
    // Entries 180 to 183 come from a separate run: entry 180 holds "881" and entry 183 holds
    // "884".
    for (std::size_t i = 180; i < tables.TilePicIds.size(); ++i)
        tables.TilePicIds[i] = QString::number(881 + static_cast<int>(i - 180));
    FillFrom(tables.OperationPicIds, 141);
    FillFrom(tables.DicePicIds, 161);
    FillFrom(tables.ActionPicIds, 182);
    FillFrom(tables.FacePicIds, 191);
    for (std::size_t i = 10; i < tables.FacePicIds.size(); ++i)
        tables.FacePicIds[i] = QString::number(391 + static_cast<int>(i));
    FillFrom(tables.DialogPicIds, 130);
    FillFrom(tables.CompassPicIds, 126);
    FillFrom(tables.VideoButtonPicIds, 850);
    FillFrom(tables.VideoWindowPicIds, 870);
    FillFrom(tables.DiceValuePicIds, 600);
}

QByteArray PictureResourceBytes(int id)
{
    QFile file(QStringLiteral(":/pictures/%1").arg(id));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool PictureLoader::LoadGifResource(const QString& id, PictureControl& target)
{
    bool ok = false;
    const int number = id.toInt(&ok);
    // Text that is not a whole number fails without touching the control.
    return ok && LoadGifResource(number, target);
}

bool ResourcePictureLoader::LoadGifResource(int id, PictureControl& target)
{
    // Every compiled-in picture decodes (a test sees to it): one that is
    // there can be left to decode when it is shown.
    const QString source = QStringLiteral(":/pictures/%1").arg(id);
    if (!QFile::exists(source))
        return false;
    target.setPictureSource(source, id);
    return true;
}
