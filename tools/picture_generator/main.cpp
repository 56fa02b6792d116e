// Draws every picture of the program into a resources folder, or checks that
// a folder holds exactly what it would draw.
//
//   picture-generator --out DIR [--contact-sheet FILE.png]
//   picture-generator --compare DIR
//
// The comparison decodes both sides and lets rasteriser drift pass (see
// picture_comparison.h); a missing, extra or truly changed picture fails.

#include "contact_sheet.h"
#include "picture_catalog.h"
#include "picture_comparison.h"

#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

namespace {

// Quality passed to QImage::save for pictures of kind Jpeg.
constexpr int JpegQuality = 90;
// The table pictures fill the window: finer, so that no artefact shows.
constexpr int OpaqueFormJpegQuality = 95;

// How a picture is stored: format is the name passed to QImage::save, quality is -1 for the
// format's default, and dropsAlpha marks formats that cannot keep transparency.
struct StoredFormat {
    const char* format;
    int quality;
    bool dropsAlpha;
};

// Gif also falls through to PNG here, but WriteEntry writes Gif entries before it ever calls this.
StoredFormat FormatOf(PictureEntry::Kind kind)
{
    switch (kind) {
    case PictureEntry::Kind::Jpeg:
        return {"JPG", JpegQuality, true};
    case PictureEntry::Kind::OpaqueForm:
        return {"JPG", OpaqueFormJpegQuality, true};
    case PictureEntry::Kind::Gif:
    case PictureEntry::Kind::FormPng:
        break;
    }
    return {"PNG", -1, false};
}

// True only when every pixel has alpha 255; an empty image counts as opaque.
bool Opaque(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (std::any_of(line, line + argb.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; }))
            return false;
    }
    return true;
}

bool WriteEntry(const PictureEntry& entry, const QString& path, QString* error)
{
    // fileName may include subfolders such as pictures/ or forms/, which are created before the
    // file is saved.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (entry.kind == PictureEntry::Kind::Gif)
        return WriteGif(path, entry.drawGif(), error);
    const QImage image = entry.drawImage();
    const StoredFormat stored = FormatOf(entry.kind);
    // A format without alpha would silently turn see-through pixels black.
    if (stored.dropsAlpha && !Opaque(image)) {
        *error = QStringLiteral("has see-through pixels; store it as PNG");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    // Converting to RGB32 drops the alpha channel; the opacity check above ensures no pixel loses
    // visible transparency.
    const QImage pixels = stored.dropsAlpha ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (!pixels.save(&file, stored.format, stored.quality) || !file.commit()) {
        *error = QStringLiteral("cannot encode ") + path;
        return false;
    }
    return true;
}

// Stops at the first entry that fails and reports it on stderr; files written before it stay in
// the folder.
bool Generate(const PictureCatalog& catalog, const QString& folder)
{
    for (const PictureEntry& entry : catalog.entries()) {
        QString error;
        if (!WriteEntry(entry, QDir(folder).filePath(entry.fileName), &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(entry.fileName), qPrintable(error));
            return false;
        }
    }
    return true;
}

// An unreadable file yields empty bytes, which then fail to decode in CheckPicture and count as a
// difference.
QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Collects only the files directly inside pictures and forms, as paths relative to the folder, so
// the drawn and committed trees are compared under the same keys.
std::set<QString> FilesUnder(const QString& folder)
{
    const QDir root(QFileInfo(folder).absoluteFilePath());
    std::set<QString> files;
    for (const char* sub : {"pictures", "forms"}) {
        QDirIterator it(root.filePath(QString::fromLatin1(sub)), QDir::Files);
        while (it.hasNext())
            files.insert(root.relativeFilePath(it.next()));
    }
    return files;
}

// Checks one committed file against the drawn one and says how they differ.
// Returns false when the difference is more than rasteriser drift.
bool CheckPicture(const QString& file, const QByteArray& committedBytes, const QByteArray& drawnBytes, int* slight)
{
    // Identical bytes pass at once and are not counted as slight.
    if (committedBytes == drawnBytes)
        return true;
    QString error;
    const std::optional<DecodedPicture> committed = DecodePicture(committedBytes, &error);
    if (!committed) {
        std::fprintf(stderr, "differs: %s: the committed file does not decode: %s\n", qPrintable(file),
                     qPrintable(error));
        return false;
    }
    const std::optional<DecodedPicture> drawn = DecodePicture(drawnBytes, &error);
    if (!drawn) {
        std::fprintf(stderr, "differs: %s: the drawn file does not decode: %s\n", qPrintable(file), qPrintable(error));
        return false;
    }
    const PictureDifference difference = ComparePictures(*committed, *drawn);
    if (!difference.mismatch.isEmpty()) {
        std::fprintf(stderr, "differs: %s: %s\n", qPrintable(file), qPrintable(difference.mismatch));
        return false;
    }
    const bool passes = difference.withinTolerance();
    std::fprintf(passes ? stdout : stderr, "%s: %s: %lld of %lld pixels differ, by at most %d\n",
                 passes ? "within tolerance" : "differs", qPrintable(file),
                 static_cast<long long>(difference.differingPixels), static_cast<long long>(difference.pixels),
                 difference.largestDifference);
    *slight += passes ? 1 : 0;
    return passes;
}

// Returns 2 when drawing into the temporary folder fails, 1 when any picture is missing, extra or
// changed, and 0 otherwise. The temporary folder is removed when fresh goes out of scope.
int Compare(const PictureCatalog& catalog, const QString& committed)
{
    QTemporaryDir fresh;
    if (!fresh.isValid() || !Generate(catalog, fresh.path()))
        return 2;
    int differences = 0;
    int slight = 0;
    const std::set<QString> expected = FilesUnder(fresh.path());
    for (const QString& file : expected) {
        const QString committedPath = QDir(committed).filePath(file);
        if (!QFileInfo::exists(committedPath)) {
            std::fprintf(stderr, "missing: %s\n", qPrintable(file));
            ++differences;
        } else if (!CheckPicture(file, Contents(committedPath), Contents(QDir(fresh.path()).filePath(file)), &slight)) {
            ++differences;
        }
    }
    // Second pass over the committed folder, catching files the generator no longer draws.
    for (const QString& file : FilesUnder(committed)) {
        if (!expected.count(file)) {
            std::fprintf(stderr, "not drawn by the generator: %s\n", qPrintable(file));
            ++differences;
        }
    }
    std::printf("%zu pictures, %d drawn slightly differently, %d differences\n", expected.size(), slight, differences);
    return differences == 0 ? 0 : 1;
}

// Reads the pictures back from the folder just written. firstFrames and frameCounts stay parallel
// to the catalog entries, and a reader reporting 0 frames is still counted as 1.
bool WriteContactSheet(const PictureCatalog& catalog, const QString& folder, const QString& sheetPath)
{
    std::vector<QImage> firstFrames;
    std::vector<int> frameCounts;
    for (const PictureEntry& entry : catalog.entries()) {
        QImageReader reader(QDir(folder).filePath(entry.fileName));
        frameCounts.push_back(qMax(1, reader.imageCount()));
        firstFrames.push_back(reader.read());
    }
    return ContactSheet(catalog.entries(), firstFrames, frameCounts).save(sheetPath, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the tool run with no display, and a platform already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addOption({"out", "Write the pictures into this resources folder.", "folder"});
    parser.addOption(
        {"compare", "Check that this resources folder holds the drawn pictures, up to rasteriser drift.", "folder"});
    parser.addOption({"contact-sheet", "Also write a contact sheet of every picture.", "file"});
    parser.addHelpOption();
    parser.process(app);

    const PictureCatalog catalog = FullCatalog();
    // --compare takes precedence, so --out and --contact-sheet are ignored when it is given.
    if (parser.isSet("compare"))
        return Compare(catalog, parser.value("compare"));
    if (!parser.isSet("out")) {
        // showHelp prints the usage and exits the process with code 2.
        parser.showHelp(2);
    }
    const QString folder = parser.value("out");
    if (!Generate(catalog, folder))
        return 1;
    if (parser.isSet("contact-sheet") && !WriteContactSheet(catalog, folder, parser.value("contact-sheet")))
        return 1;
    std::printf("%zu pictures written\n", catalog.entries().size());
    return 0;
}
