// Loading animated GIFs, over the same files in one run: the control's load
// step (our parser and decoder) against giflib's DGifSlurp alone, DGifSlurp
// followed by composing every frame to ARGB, and Qt's QImageReader reading
// every frame. Prints a table per file with the ratio ours / DGifSlurp and
// its geometric mean, and the heap's peak while each file loads. Build
// without sanitizers and with optimisation for numbers that mean anything.

#include "anigif_bench_inputs.h"
#include "giflib_gif.h"
#include "heap_peak.h"

#include "anigif/gif_animation.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The method numbers runMethod switches on, in order: 0 ours, 1 slurp, 2 compose, 3 Qt. Each
// benchmark is registered as "method/input", and main looks up the times by that same key, so the
// order and spelling must match runMethod.
const char* const Methods[] = {"ours", "giflib-slurp", "giflib-compose", "qt-reader"};

// Each call builds a fresh GifAnimation, so its construction and teardown are timed too. The int
// that load returns is passed on, and measure and peakHeap treat 0 as nothing loaded.
int loadOurs(const QByteArray& bytes)
{
    GifAnimation animation;
    return animation.load(bytes, false);
}

int slurpGiflib(const QByteArray& bytes)
{
    GifFileType* gif = GiflibGif::slurp(bytes);
    const int frames = gif ? gif->ImageCount : 0;
    // close accepts null, so a failed slurp needs no branch of its own.
    GiflibGif::close(gif);
    return frames;
}

int composeGiflib(const QByteArray& bytes)
{
    GifFileType* gif = GiflibGif::slurp(bytes);
    if (!gif)
        return 0;
    int frames = 0;
    // DoNotOptimize keeps the composed canvas from being dropped as unused. Counting the frames
    // gives the nonzero result that measure checks.
    GiflibGif::compose(gif, [&frames](const std::vector<quint32>& canvas) {
        benchmark::DoNotOptimize(canvas.data());
        ++frames;
    });
    GiflibGif::close(gif);
    return frames;
}

int readQt(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The format is named, so the GIF handler reads the buffer. read returns false after the last
    // frame or on an error, which ends the loop with the frames read so far.
    QImageReader reader(&buffer, "gif");
    int frames = 0;
    QImage image;
    while (reader.read(&image)) {
        benchmark::DoNotOptimize(image.constBits());
        ++frames;
    }
    return frames;
}

int runMethod(int method, const QByteArray& bytes)
{
    switch (method) {
    case 0:
        return loadOurs(bytes);
    case 1:
        return slurpGiflib(bytes);
    case 2:
        return composeGiflib(bytes);
    default:
        return readQt(bytes);
    }
}

void measure(benchmark::State& state, int method, const QByteArray& bytes)
{
    for (auto _ : state) {
        // A load that yields 0 marks the benchmark failed and stops it. TableReporter then keeps
        // no time for it, so the table shows "not loaded".
        if (runMethod(method, bytes) == 0) {
            state.SkipWithError("not loaded");
            break;
        }
    }
    // Throughput in the console report: file size times the iterations run.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Frames where giflib's composition and Qt's reading differ in any pixel
// (fully transparent pixels compare equal whatever their colour): a check
// that the composition measured is a real one.
int framesDiffering(const QByteArray& bytes)
{
    GifFileType* gif = GiflibGif::slurp(bytes);
    if (!gif)
        return -1;
    std::vector<std::vector<quint32>> composed;
    // Every canvas is copied, so memory grows with frames times screen pixels. For example, 100
    // frames of 800 x 600 keep 48 million quint32 values, about 192 MB.
    GiflibGif::compose(gif, [&composed](const std::vector<quint32>& canvas) { composed.push_back(canvas); });
    const int width = gif->SWidth;
    GiflibGif::close(gif);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    int differing = 0;
    for (const std::vector<quint32>& canvas : composed) {
        // Frames are paired in order. Once Qt runs out of frames, read gives a null image, which
        // counts as differing.
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        bool same = !image.isNull() && image.width() == width;
        for (int y = 0; same && y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; same && x < width; ++x) {
                const quint32 ours = canvas[size_t(y) * size_t(width) + size_t(x)];
                // For example, 0x00FF0000 from Qt against 0x00000000 on the canvas compares equal,
                // since both alpha bytes are 0.
                same = row[x] == ours || (row[x] >> 24 == 0 && ours >> 24 == 0);
            }
        }
        differing += same ? 0 : 1;
    }
    return differing;
}

// Heap bytes at the peak of one load, or -1 when nothing was loaded.
qint64 peakHeap(int method, const QByteArray& bytes)
{
    // One untimed load per method, outside any benchmark loop, bracketed by the reset and the read
    // of the peak.
    HeapPeak::reset();
    const int frames = runMethod(method, bytes);
    const qint64 peak = HeapPeak::sinceReset();
    // A failed load gives -1, printed as "not loaded", rather than a peak that would pass for a
    // small file.
    return frames > 0 ? peak : -1;
}

// The console report, remembering each run's time for the table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Each batch is printed as usual first. Then only iteration runs without an error are kept by
    // name, so aggregates over repetitions never enter the table.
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

std::string cell(double value, const char* format)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
#if defined(__SANITIZE_ADDRESS__)
    std::printf("note: built with AddressSanitizer; the times are not representative\n");
#endif
    QCoreApplication application(argc, argv);
    // Every input is generated or read here, before any benchmark runs, so its encoding is never
    // timed.
    const std::vector<BenchInput> files = benchInputs(MJ_PICTURES_DIR);
    for (const BenchInput& input : files) {
        for (int method = 0; method < 4; ++method) {
            const QByteArray bytes = input.bytes;
            benchmark::RegisterBenchmark((std::string(Methods[method]) + "/" + input.name).c_str(),
                                         [bytes, method](benchmark::State& state) { measure(state, method, bytes); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nTimes in ms (one load of the whole file); ratio = ours / giflib slurp; heap = peak while loading\n");
    std::printf("%-26s %9s %10s %9s %9s %9s %7s %7s %10s %10s %10s %7s\n", "input", "KiB", "ours", "slurp",
                "+compose", "qt", "ratio", "vs qt", "heap ours", "heap g+c", "heap qt", "qt≠g+c");
    double logSum = 0;
    int ratios = 0;
    for (const BenchInput& input : files) {
        std::vector<std::string> cells;
        double time[4] = {};
        for (int method = 0; method < 4; ++method) {
            const auto found = reporter.times.find(std::string(Methods[method]) + "/" + input.name);
            // -1 marks a benchmark that failed or was left out by a command-line filter; it is
            // shown as "not loaded".
            time[method] = found != reporter.times.end() ? found->second : -1;
            cells.push_back(time[method] >= 0 ? cell(time[method], "%.3f") : "not loaded");
        }
        std::string ratio = "-";
        std::string versusQt = "-";
        // Only files that both methods loaded enter the ratio and the mean. The exponential of the
        // mean of the logs is the geometric mean; for example, ratios 2 and 0.5 give exp((ln 2 +
        // ln 0.5) / 2) = 1.
        if (time[0] > 0 && time[1] > 0) {
            ratio = cell(time[0] / time[1], "%.2f");
            logSum += std::log(time[0] / time[1]);
            ++ratios;
        }
        if (time[0] > 0 && time[3] > 0)
            versusQt = cell(time[0] / time[3], "%.2f");
        std::string heap[3];
        // The heap columns cover ours, slurp plus compose, and Qt; slurp alone has no heap column.
        const int heapMethods[3] = {0, 2, 3};
        for (int i = 0; i < 3; ++i) {
            const qint64 peak = peakHeap(heapMethods[i], input.bytes);
            heap[i] = peak >= 0 ? cell(double(peak) / 1024.0, "%.0f KiB") : "not loaded";
        }
        // framesDiffering runs here, after all timing, so its full comparison costs the timed runs
        // nothing.
        std::printf("%-26s %9.0f %10s %9s %9s %9s %7s %7s %10s %10s %10s %7d\n", input.name.c_str(),
                    double(input.bytes.size()) / 1024.0, cells[0].c_str(), cells[1].c_str(), cells[2].c_str(),
                    cells[3].c_str(), ratio.c_str(), versusQt.c_str(), heap[0].c_str(), heap[1].c_str(),
                    heap[2].c_str(), framesDiffering(input.bytes));
    }
    if (ratios > 0)
        std::printf("\ngeometric mean of ours / giflib slurp over %d files: %.3f\n", ratios,
                    std::exp(logSum / ratios));
    benchmark::Shutdown();
    return 0;
}
