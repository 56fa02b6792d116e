// Loading animated GIFs: our parser and decoder (the control's load step)
// against giflib's DGifSlurp, over the same files in one run, with the
// ratio of the two printed at the end. Build without sanitizers and with
// optimisation for numbers that mean anything.
//
// The inputs are written with giflib's encoder at start-up; the pictures of
// the win animations (876, 877, 878) join them when they exist.

#include "anigif/gif_animation.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Input {
    std::string name;
    QByteArray bytes;
};

struct ReadState {
    const QByteArray* bytes;
    qsizetype pos;
};

int writeToBuffer(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

int readFromBuffer(GifFileType* gif, GifByteType* data, int length)
{
    auto* state = static_cast<ReadState*>(gif->UserData);
    const qsizetype available = std::min<qsizetype>(length, state->bytes->size() - state->pos);
    std::memcpy(data, state->bytes->constData() + state->pos, static_cast<size_t>(available));
    state->pos += available;
    return static_cast<int>(available);
}

// Pixel content: smooth shapes with some grain, so the LZW table sees both
// long runs and fresh strings, as drawn animations do.
quint8 pixelAt(int x, int y, int frame, quint32& noise, int grain)
{
    noise = noise * 1664525u + 1013904223u;
    const int shape = ((x - 40 - frame * 3) * (x - 40 - frame * 3) + (y - 50) * (y - 50)) / (8 + frame);
    return static_cast<quint8>((shape + ((noise >> 24) % grain)) & 0xFF);
}

QByteArray encodeAnimation(int width, int height, int frames, int grain, bool subRectangles)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, writeToBuffer, &error);
    if (!gif)
        return {};
    EGifSetGifVersion(gif, true);
    std::vector<GifColorType> colors(256);
    for (int i = 0; i < 256; ++i)
        colors[i] = {GifByteType(i), GifByteType(255 - i), GifByteType((i * 7) & 0xFF)};
    ColorMapObject* map = GifMakeMapObject(256, colors.data());
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    const GifByteType loop[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
    EGifPutExtensionBlock(gif, 3, loop);
    EGifPutExtensionTrailer(gif);
    quint32 noise = 12345;
    std::vector<GifPixelType> row(static_cast<size_t>(width));
    for (int frame = 0; frame < frames; ++frame) {
        GraphicsControlBlock control{};
        control.DisposalMode = frame % 2 ? DISPOSE_BACKGROUND : DISPOSE_DO_NOT;
        control.DelayTime = 8;
        control.TransparentColor = frame == 0 ? NO_TRANSPARENT_COLOR : 0;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
        const int left = subRectangles && frame > 0 ? width / 5 : 0;
        const int top = subRectangles && frame > 0 ? height / 7 : 0;
        const int w = width - 2 * left;
        const int h = height - 2 * top;
        EGifPutImageDesc(gif, left, top, w, h, false, nullptr);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                row[static_cast<size_t>(x)] = pixelAt(x + left, y + top, frame, noise, grain);
            EGifPutLine(gif, row.data(), w);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

std::vector<Input> inputs()
{
    std::vector<Input> list = {
        {"win-150x143x20", encodeAnimation(150, 143, 20, 3, true)},
        {"noisy-320x240x12", encodeAnimation(320, 240, 12, 64, false)},
        {"smooth-800x600x6", encodeAnimation(800, 600, 6, 1, false)},
    };
    for (const char* id : {"876", "877", "878"}) {
        QFile file(QStringLiteral(MJ_PICTURES_DIR "/%1.gif").arg(QLatin1String(id)));
        if (file.open(QIODevice::ReadOnly))
            list.push_back({std::string("picture-") + id, file.readAll()});
    }
    return list;
}

void loadOurs(benchmark::State& state, const QByteArray& bytes)
{
    GifAnimation animation;
    for (auto _ : state) {
        const int frames = animation.load(bytes, false);
        benchmark::DoNotOptimize(frames);
        if (frames == 0)
            state.SkipWithError("our load found no frame");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void loadGiflib(benchmark::State& state, const QByteArray& bytes)
{
    for (auto _ : state) {
        ReadState read{&bytes, 0};
        int error = 0;
        GifFileType* gif = DGifOpen(&read, readFromBuffer, &error);
        if (!gif || DGifSlurp(gif) != GIF_OK)
            state.SkipWithError("DGifSlurp failed");
        benchmark::DoNotOptimize(gif ? gif->ImageCount : 0);
        if (gif)
            DGifCloseFile(gif, &error);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The console report, remembering each run's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
#if defined(__SANITIZE_ADDRESS__)
    std::printf("note: built with AddressSanitizer; the times are not representative\n");
#endif
    const std::vector<Input> files = inputs();
    for (const Input& input : files) {
        const QByteArray bytes = input.bytes;
        benchmark::RegisterBenchmark(("ours/" + input.name).c_str(),
                                     [bytes](benchmark::State& state) { loadOurs(state, bytes); });
        benchmark::RegisterBenchmark(("giflib/" + input.name).c_str(),
                                     [bytes](benchmark::State& state) { loadGiflib(state, bytes); });
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-24s %12s\n", "input", "ours/giflib");
    for (const Input& input : files) {
        const auto ours = reporter.times.find("ours/" + input.name);
        const auto giflib = reporter.times.find("giflib/" + input.name);
        if (ours != reporter.times.end() && giflib != reporter.times.end() && giflib->second > 0)
            std::printf("%-24s %12.2f\n", input.name.c_str(), ours->second / giflib->second);
    }
    benchmark::Shutdown();
    return 0;
}
