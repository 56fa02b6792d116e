#pragma once

#include "gif_writer.h"

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// Every picture the program carries, with the code that draws it. Numbered
// pictures are the ones addressed by id; form pictures belong to a window or
// control of their own.
struct PictureEntry {
    // OpaqueForm: a large opaque form picture loaded at start-up, stored as a
    // fine JPEG, which decodes several times faster than a PNG and stays
    // small in the program.
    enum class Kind { Gif, Jpeg, FormPng, OpaqueForm };

    QString fileName;  // relative to the resources folder, e.g. "pictures/101.gif"
    QString label;     // what the contact sheet prints under it
    Kind kind = Kind::Gif;
    std::function<GifPicture()> drawGif;
    std::function<QImage()> drawImage;
};

class PictureCatalog {
public:
    void addStill(int id, const QString& label, std::function<QImage()> draw);
    void addAnimated(int id, const QString& label, std::function<GifPicture()> draw);
    void addJpeg(int id, const QString& label, std::function<QImage()> draw);
    void addForm(const QString& name, const QString& label, std::function<QImage()> draw);
    void addOpaqueForm(const QString& name, const QString& label, std::function<QImage()> draw);

    const std::vector<PictureEntry>& entries() const { return m_entries; }

private:
    std::vector<PictureEntry> m_entries;
};

// The groups of pictures, each drawn in a file of its own.
void AddTilePictures(PictureCatalog& catalog);
void AddButtonPictures(PictureCatalog& catalog);
void AddTablePictures(PictureCatalog& catalog);
void AddPortraitPictures(PictureCatalog& catalog);
void AddAnimationPictures(PictureCatalog& catalog);
void AddFormPictures(PictureCatalog& catalog);

PictureCatalog FullCatalog();
