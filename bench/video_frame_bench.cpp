// CPU per video frame at both ends: the sender's camera picture scaled and
// encoded, and the receiver's decode and draw into a seat's picture. The CPU
// column counts the whole process, as Qt's smooth scaling works on threads
// of its own.

#include "platform/bmp_frame.h"
#include "platform/test_pattern_camera.h"
#include "platform/video_frame_view.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The zoom window's middle size; the table's panels are smaller.
constexpr QSize ViewSize(276, 215);

QByteArray PatternFrame()
{
    return BmpFrame::Encode(TestPatternCamera::Pattern(7, QStringLiteral("player")));
}

// A 4:3 picture with detail everywhere, as a webcam gives.
QImage CameraPicture(int width)
{
    QImage picture(width, width * 3 / 4, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgb((x * 7 + y) & 0xff, (y * 5 + x * 3) & 0xff, (x ^ y) & 0xff);
    }
    return picture;
}

void BM_DecodeFrame(benchmark::State& state)
{
    const QByteArray frame = PatternFrame();
    for (auto _ : state)
        benchmark::DoNotOptimize(BmpFrame::Decode(frame));
}
BENCHMARK(BM_DecodeFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// What the receiver spends on each frame: decode, then the view's paint at
// its size (range 1: smooth scaling on, as the zoom windows and panels use).
void BM_ReceiveFrame(benchmark::State& state)
{
    const QByteArray frame = PatternFrame();
    VideoFrameView view;
    view.resize(ViewSize);
    view.SetShowFlag1(state.range(0) != 0);
    QImage target(ViewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.ShowFrame(frame);
        view.render(&target);
    }
    if (view.framesShown() != static_cast<int>(state.iterations()))
        state.SkipWithError("a frame was refused");
}
BENCHMARK(BM_ReceiveFrame)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// What the sender spends on each frame kept: a camera picture (range: its
// width) scaled to 160 x 120 and written as BMP.
void BM_EncodeCameraPicture(benchmark::State& state)
{
    const QImage picture = CameraPicture(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(BmpFrame::Encode(picture));
}
BENCHMARK(BM_EncodeCameraPicture)->Arg(160)->Arg(320)->Arg(640)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The test pattern's frame: drawing the bars and the name, then encoding.
void BM_TestPatternFrame(benchmark::State& state)
{
    int frame = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(BmpFrame::Encode(TestPatternCamera::Pattern(frame++, QStringLiteral("player"))));
}
BENCHMARK(BM_TestPatternFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    if (temporary.isValid())
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
