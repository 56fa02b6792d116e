/*
 * Loads the face picture at the position in ids.FacePicIds that picIndex gives, read as a decimal
 * after trimming blanks; a non-number or out-of-range index is only logged, and target stays
 * unchanged.
 */
#include "results/portraits.h"

#include "ui/picture_resources.h"

#include <QtGlobal>

void ShowPortrait(PictureLoader& pictures, const PictureIdTables& ids, const QString& picIndex,
                  PictureControl& target)
{
    bool isNumber = false;
    const int index = picIndex.trimmed().toInt(&isNumber);
    if (!isNumber || index < 0 || index >= int(ids.FacePicIds.size())) {
        qInfo("portrait index \"%s\" unusable: portrait left as it was", qPrintable(picIndex));
        return;
    }
    pictures.LoadGifResource(ids.FacePicIds[index], target);
}
