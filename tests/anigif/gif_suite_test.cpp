// The public GIF decoder test suite kept beside the repository, used where
// the control's semantics coincide with the suite's. Where they differ:
// - every image is a frame of its own (the suite merges images that have
//   no graphic control extension into one frame);
// - the picture spans the frames, not the logical screen, and what no frame
//   covers, or what a disposal 2 clears, is transparent (the suite shows
//   the background colour there);
// - a file without a loop extension plays endlessly like loop count 0
//   (the suite plays it once), and `loops` n plays n passes;
// - images cut inside their data are not frames, extents over 8,192
//   pixels load nothing, frames the decoder rejects stay blank, and pixel
//   indices beyond a short colour table are black (the suite rejects
//   those files).

#include "anigif/gif_animation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString SuiteDir()
{
#ifdef MJ_GIF_SUITE_DIR
    return QStringLiteral(MJ_GIF_SUITE_DIR);
#else
    return QString();
#endif
}

struct SuiteFrame {
    QString pixels; // file of RGBA bytes or a PNG
    int delay = -1; // hundredths of a second, -1 = none given
};

struct SuiteCase {
    QString name;
    QByteArray gif;
    int width = 0;
    int height = 0;
    QString loopCount;
    QRgb background = 0;
    bool hasBackground = false;
    std::vector<SuiteFrame> frames;
};

QMap<QString, QMap<QString, QString>> ReadConf(const QString& path)
{
    QMap<QString, QMap<QString, QString>> sections;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    QString section;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            sections[section][line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    return sections;
}

std::vector<SuiteCase> LoadSuite()
{
    std::vector<SuiteCase> cases;
    const QDir dir(SuiteDir());
    QFile list(dir.filePath(QStringLiteral("TESTS")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return cases;
    for (const QByteArray& rawName : list.readAll().split('\n')) {
        const QString name = QString::fromUtf8(rawName).trimmed();
        if (name.isEmpty())
            continue;
        const auto conf = ReadConf(dir.filePath(name + QStringLiteral(".conf")));
        const auto config = conf.value(QStringLiteral("config"));
        SuiteCase c;
        c.name = name;
        QFile gif(dir.filePath(config.value(QStringLiteral("input"))));
        if (!gif.open(QIODevice::ReadOnly))
            continue;
        c.gif = gif.readAll();
        c.width = config.value(QStringLiteral("width")).toInt();
        c.height = config.value(QStringLiteral("height")).toInt();
        c.loopCount = config.value(QStringLiteral("loop-count"));
        const QString background = config.value(QStringLiteral("background"));
        c.hasBackground = background.startsWith(u'#');
        c.background = 0xFF000000 | background.mid(1).toUInt(nullptr, 16);
        for (const QString& frameName : config.value(QStringLiteral("frames")).split(u',', Qt::SkipEmptyParts)) {
            const auto section = conf.value(frameName.trimmed());
            SuiteFrame frame;
            frame.pixels = dir.filePath(section.value(QStringLiteral("pixels"), section.value(QStringLiteral("image"))));
            frame.delay = section.value(QStringLiteral("delay"), QStringLiteral("-1")).toInt();
            c.frames.push_back(frame);
        }
        cases.push_back(c);
    }
    return cases;
}

// Reference picture as ARGB values, row by row.
std::vector<QRgb> ReferencePixels(const QString& path, int width, int height)
{
    std::vector<QRgb> pixels;
    if (path.endsWith(QStringLiteral(".rgba"))) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return pixels;
        const QByteArray bytes = file.readAll();
        for (qsizetype i = 0; i + 3 < bytes.size(); i += 4)
            pixels.push_back(qRgba(quint8(bytes[i]), quint8(bytes[i + 1]), quint8(bytes[i + 2]), quint8(bytes[i + 3])));
    } else {
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                pixels.push_back(image.pixel(x, y));
        }
    }
    if (pixels.size() != size_t(width) * height)
        pixels.clear();
    return pixels;
}

// Files where the control's frame count differs from the suite's, and why.
const QMap<QString, int> OurFrameCounts = {
    // Images without their own graphic control extension are frames too.
    {"images-combine", 4},
    {"images-overlap", 2},
    {"high-color", 4},
    {"animation-multi-image", 7},
    {"animation-multi-image-explicit-zero-delay", 7},
    {"dispose-restore-previous", 5},
    // The image ends inside its data, or there is no image at all.
    {"image-zero-width", 0},
    {"image-zero-height", 0},
    {"image-zero-size", 0},
    {"no-data", 0},
    // An extent of 65,535 pixels is over the control's budget.
    {"max-width", 0},
    {"max-height", 0},
    // The suite rejects these; the control keeps the frame, blank where the
    // decoder refused the data, black where indices pass the colour table.
    {"invalid-code", 1},
    {"overflow-codes", 1},
    {"overflow-codes-max", 1},
    {"invalid-colors", 1},
    {"plain-text", 1},
};

class GifSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_cases = LoadSuite();
        if (m_cases.empty())
            GTEST_SKIP() << "GIF test suite not found at " << SuiteDir().toStdString();
    }
    std::vector<SuiteCase> m_cases;
};

TEST_F(GifSuite, FrameCountsDelaysAndLoopCounts)
{
    for (const SuiteCase& c : m_cases) {
        SCOPED_TRACE(c.name.toStdString());
        GifAnimation animation;
        const int frames = animation.load(c.gif, false);
        EXPECT_EQ(frames, OurFrameCounts.value(c.name, int(c.frames.size())));
        if (frames == 0)
            continue;
        // "infinite" and "no loop extension" are both 0 here: play endlessly.
        const int loops = c.loopCount == QStringLiteral("infinite") ? 0 : c.loopCount.toInt();
        EXPECT_EQ(animation.LoopCount(), loops);
        if (frames != int(c.frames.size()))
            continue;
        for (int k = 1; k <= frames; ++k) {
            const int delay = c.frames[size_t(k - 1)].delay;
            if (delay >= 0) {
                EXPECT_EQ(animation.frame(k).DelayMs, delay * 10) << "frame " << k;
            }
        }
    }
}

TEST_F(GifSuite, ComposedFramesMatchTheReferencePictures)
{
    int compared = 0;
    for (const SuiteCase& c : m_cases) {
        SCOPED_TRACE(c.name.toStdString());
        GifAnimation animation;
        const int frames = animation.load(c.gif, false);
        if (frames == 0 || frames != int(c.frames.size()))
            continue;
        for (int k = 1; k <= frames; ++k) {
            const std::vector<QRgb> reference = ReferencePixels(c.frames[size_t(k - 1)].pixels, c.width, c.height);
            if (reference.empty())
                continue;
            animation.showFrame(k);
            const GifAnimation::Rect shown = animation.shownRect();
            int wrong = 0;
            for (int y = 0; y < c.height; ++y) {
                for (int x = 0; x < c.width; ++x) {
                    const bool inside = x >= shown.x && x < shown.x + shown.width && y >= shown.y
                        && y < shown.y + shown.height;
                    const quint32 ours = inside ? animation.pixel(x, y) : GifCanvas::Transparent;
                    const QRgb expected = reference[size_t(y) * c.width + x];
                    // Where the control shows nothing the suite may show its
                    // background colour.
                    const bool matches = ours == GifCanvas::Transparent
                        ? qAlpha(expected) == 0 || (c.hasBackground && expected == c.background)
                        : ours == expected;
                    wrong += matches ? 0 : 1;
                }
            }
            EXPECT_EQ(wrong, 0) << "frame " << k;
            ++compared;
        }
    }
    EXPECT_GT(compared, 50);
}

} // namespace
