// Draws every picture of the program into a resources folder, or checks that
// a folder holds exactly what it would draw.
//
//   picture-generator --out DIR [--contact-sheet FILE.png]
//   picture-generator --compare DIR

#include "contact_sheet.h"
#include "picture_catalog.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <set>

namespace {

constexpr int JpegQuality = 90;

bool WriteEntry(const PictureEntry& entry, const QString& path, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (entry.kind == PictureEntry::Kind::Gif)
        return WriteGif(path, entry.drawGif(), error);
    const QImage image = entry.drawImage();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write ") + path;
        return false;
    }
    const bool jpeg = entry.kind == PictureEntry::Kind::Jpeg;
    const QImage stored = jpeg ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (!stored.save(&file, jpeg ? "JPG" : "PNG", jpeg ? JpegQuality : -1) || !file.commit()) {
        *error = QStringLiteral("cannot encode ") + path;
        return false;
    }
    return true;
}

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

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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

int Compare(const PictureCatalog& catalog, const QString& committed)
{
    QTemporaryDir fresh;
    if (!fresh.isValid() || !Generate(catalog, fresh.path()))
        return 2;
    int differences = 0;
    const std::set<QString> expected = FilesUnder(fresh.path());
    for (const QString& file : expected) {
        if (Contents(QDir(fresh.path()).filePath(file)) != Contents(QDir(committed).filePath(file))) {
            std::fprintf(stderr, "differs: %s\n", qPrintable(file));
            ++differences;
        }
    }
    for (const QString& file : FilesUnder(committed)) {
        if (!expected.count(file)) {
            std::fprintf(stderr, "not drawn by the generator: %s\n", qPrintable(file));
            ++differences;
        }
    }
    std::printf("%zu pictures, %d differences\n", expected.size(), differences);
    return differences == 0 ? 0 : 1;
}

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.addOption({"out", "Write the pictures into this resources folder.", "folder"});
    parser.addOption({"compare", "Check that this resources folder holds exactly the drawn pictures.", "folder"});
    parser.addOption({"contact-sheet", "Also write a contact sheet of every picture.", "file"});
    parser.addHelpOption();
    parser.process(app);

    const PictureCatalog catalog = FullCatalog();
    if (parser.isSet("compare"))
        return Compare(catalog, parser.value("compare"));
    if (!parser.isSet("out")) {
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
