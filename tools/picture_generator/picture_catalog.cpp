/*
 * Collects the pictures the generator writes as PictureEntry records, in the order they are added.
 * Each add method builds one entry with its resource path, printed label and kind, sets only the
 * drawer that kind reads (drawGif for Gif, drawImage otherwise) and appends it. Nothing is drawn
 * until a caller invokes the stored function. FullCatalog fills one catalog from the six group
 * functions in a fixed order, which is the order of its entries.
 */
#include "picture_catalog.h"

void PictureCatalog::addStill(int id, const QString& label, std::function<QImage()> draw)
{
    PictureEntry entry;
    entry.fileName = QStringLiteral("pictures/%1.gif").arg(id);
    // Numbered labels lead with the id, so id 191 with label "x" gives "191 x"; form labels are
    // stored exactly as given.
    entry.label = QStringLiteral("%1 %2").arg(id).arg(label);
    entry.kind = PictureEntry::Kind::Gif;
    // StillGif wraps the one drawn image, so still and animated numbered pictures both come out
    // through drawGif.
    entry.drawGif = [draw = std::move(draw)] { return StillGif(draw()); };
    m_entries.push_back(std::move(entry));
}

void PictureCatalog::addAnimated(int id, const QString& label, std::function<GifPicture()> draw)
{
    PictureEntry entry;
    entry.fileName = QStringLiteral("pictures/%1.gif").arg(id);
    entry.label = QStringLiteral("%1 %2").arg(id).arg(label);
    entry.kind = PictureEntry::Kind::Gif;
    entry.drawGif = std::move(draw);
    m_entries.push_back(std::move(entry));
}

void PictureCatalog::addJpeg(int id, const QString& label, std::function<QImage()> draw)
{
    PictureEntry entry;
    entry.fileName = QStringLiteral("pictures/%1.jpg").arg(id);
    entry.label = QStringLiteral("%1 %2").arg(id).arg(label);
    entry.kind = PictureEntry::Kind::Jpeg;
    entry.drawImage = std::move(draw);
    m_entries.push_back(std::move(entry));
}

void PictureCatalog::addForm(const QString& name, const QString& label, std::function<QImage()> draw)
{
    PictureEntry entry;
    entry.fileName = QStringLiteral("forms/%1.png").arg(name);
    entry.label = label;
    entry.kind = PictureEntry::Kind::FormPng;
    entry.drawImage = std::move(draw);
    m_entries.push_back(std::move(entry));
}

void PictureCatalog::addOpaqueForm(const QString& name, const QString& label, std::function<QImage()> draw)
{
    PictureEntry entry;
    entry.fileName = QStringLiteral("forms/%1.jpg").arg(name);
    entry.label = label;
    entry.kind = PictureEntry::Kind::OpaqueForm;
    entry.drawImage = std::move(draw);
    m_entries.push_back(std::move(entry));
}

PictureCatalog FullCatalog()
{
    PictureCatalog catalog;
    AddTilePictures(catalog);
    AddButtonPictures(catalog);
    AddTablePictures(catalog);
    AddPortraitPictures(catalog);
    AddAnimationPictures(catalog);
    AddFormPictures(catalog);
    return catalog;
}
