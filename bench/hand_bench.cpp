// A whole hand through the client, on the platform's doubles with a virtual
// clock, so that waits and animations cost no wall time and only the
// client's own work is measured. The hand is recorded once from the game
// table (fixed seed) played live by the client itself, which moves when its
// turn countdown runs out; the benchmarks replay that recording into fresh
// seated clients.
//
// Figures: the CPU time of dispatching each frame (median per command,
// against the 50 ms tick), the whole hand's CPU time, the resident memory
// after 50 hands against after 1, and the CPU time of a seated table idling
// for 10 virtual minutes between hands.

#include "app/client_state.h"
#include "app/table_client.h"
#include "core/core_timers.h"
#include "protocol/frame.h"
#include "table_server/game_table.h"

#include "doubles/table_world.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <deque>
#include <map>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr qint64 TickMs = CoreTimers::TickIntervalMs;
// A won hand with claims, so that the win and score frames are measured too.
constexpr uint32_t Seed = 3;

// The dispatcher's progress line for each server frame: how the benchmark
// knows a frame has been handed on (the receive job runs every other tick).
int dispatchedFrames = 0;

// The client's progress lines are still formatted, as in the program, but
// not written: the terminal would otherwise dominate what is measured.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("frame from the server")))
        ++dispatchedFrames;
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

double WallNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

double ThreadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

long ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The client as the program builds it, logged in and connected; the frames
// it sent on connecting are kept for the game table.
struct BenchSession {
    BenchSession()
        : platform{world.clock,  world.exit,     world.notice, world.screen, world.instance, world.lobbyLink,
                   world.videoComponent, world.pictures, world.socket, world.audio,
                   world.propPlugins, world.webViews, world.folder.path(), world.urlOpener, world.windowListeners}
    {
        world.socket.state = GameSocket::StateClosed;
        loaded = client.Form_Load(QStringLiteral("alice$k3y$127.0.0.1$4000$一号桌$0$$0$$$0$$$0$$"));
        world.socket.state = GameSocket::StateConnected;
        world.clock.advanceBy(200);
    }

    // Hands the frame in and runs main ticks until the dispatcher has it.
    void Deliver(const Frame& frame)
    {
        const int before = dispatchedFrames;
        world.socket.onDataArrival(QByteArray(reinterpret_cast<const char*>(frame.data()), FrameSize));
        for (int tick = 0; tick < 8 && dispatchedFrames == before; ++tick)
            world.clock.advanceBy(TickMs);
    }

    // Between ticks the program's event loop delivers what Qt posted (each
    // shown control's repaint, layout requests). Here no loop runs, so it is
    // done by hand: left waiting, they would pile up over the hands, and
    // every later post would scan the longer queue.
    static void DeliverPostedEvents() { QCoreApplication::sendPostedEvents(); }

    void AdvanceTo(qint64 ms)
    {
        if (ms > world.clock.nowMs())
            world.clock.advanceTo(ms);
    }

    std::vector<Frame> TakeSent()
    {
        std::vector<Frame> frames;
        for (const QByteArray& bytes : world.socket.sent) {
            for (qsizetype at = 0; at + FrameSize <= bytes.size(); at += FrameSize) {
                Frame frame{};
                std::copy_n(bytes.constData() + at, FrameSize, reinterpret_cast<char*>(frame.data()));
                frames.push_back(frame);
            }
        }
        world.socket.sent.clear();
        return frames;
    }

    PlatformWorld world;
    PlatformServices platform;
    TableClient client{platform};
    bool loaded = false;
};

struct Arrival {
    qint64 atMs;
    Frame frame;
};

int CommandOf(const Frame& frame) { return frame[FrameCommandLow]; }

// Plays against the game table: each server frame is handed in once the one
// before it has been dispatched, what the client sends goes back to the table, and
// when nothing is in flight virtual time runs on so the client's countdowns
// move for it. Stops when the table has begun hand `untilHand` (or, with 0,
// when the first hand has ended); onHandStart is called as each hand begins.
// The frames are kept only when `record` is set: over many hands the
// recording would otherwise be counted as the client's memory.
template <typename OnHand>
std::vector<Arrival> PlayLive(BenchSession& s, int untilHand, bool record, OnHand onHandStart)
{
    GameOptions options;
    options.seed = Seed;
    options.turnSeconds = 15;
    GameTable table(options);
    std::deque<Frame> toClient;
    std::vector<Arrival> arrivals;
    auto serve = [&](const std::vector<Frame>& fromClient) {
        for (const Frame& frame : fromClient) {
            for (const Frame& out : table.onClientFrame(frame))
                toClient.push_back(out);
        }
    };
    serve(s.TakeSent());
    int seenHand = 0;
    // A hand is far shorter than a virtual day; this only ends a stuck run.
    for (int step = 0; step < 2'000'000; ++step) {
        if (table.handNumber() != seenHand) {
            seenHand = table.handNumber();
            onHandStart(seenHand);
            if (untilHand > 0 && seenHand >= untilHand)
                break;
        }
        if (!toClient.empty()) {
            if (record)
                arrivals.push_back({s.world.clock.nowMs(), toClient.front()});
            s.Deliver(toClient.front());
            toClient.pop_front();
        } else if (untilHand == 0 && table.phase() == GameTable::Phase::Ready) {
            break;
        } else {
            s.world.clock.advanceBy(100);
        }
        serve(s.TakeSent());
        BenchSession::DeliverPostedEvents();
    }
    return arrivals;
}

// Two hands: the first in a fresh client, the second in one that has played
// a hand, as every later hand of a game is.
std::vector<Arrival>& RecordedHands()
{
    static std::vector<Arrival> hands = [] {
        BenchSession s;
        return s.loaded ? PlayLive(s, 3, true, [](int) {}) : std::vector<Arrival>{};
    }();
    return hands;
}

// Where the n-th hand (from 1) starts; the end when there is none.
size_t HandStart(const std::vector<Arrival>& hands, int n)
{
    for (size_t i = 0; i < hands.size(); ++i) {
        if (CommandOf(hands[i].frame) == CmdHandStart && --n == 0)
            return i;
    }
    return hands.size();
}

// The first hand's start, in a fresh client, is kept apart from the other
// commands: it also pays for showing the wall's controls the first time.
constexpr int FirstHandStartKey = 1000 + CmdHandStart;

// Hands in the frames before `end` at their recorded virtual times.
void Replay(BenchSession& s, const std::vector<Arrival>& hand, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i) {
        s.AdvanceTo(hand[i].atMs);
        s.Deliver(hand[i].frame);
        s.world.socket.sent.clear();
        BenchSession::DeliverPostedEvents();
    }
}

// Dispatch CPU time by command, in nanoseconds, over every replay.
std::map<int, std::vector<double>>& DispatchSamples()
{
    static std::map<int, std::vector<double>> samples;
    return samples;
}

// The same in wall time: it also holds what the main thread waits for, such
// as the disk.
std::map<int, std::vector<double>>& DispatchWallSamples()
{
    static std::map<int, std::vector<double>> samples;
    return samples;
}

// Each frame's cost: its arrival and the main ticks up to the one that hands
// it on (one or two, each also running whatever is due). The wait before it
// (animations, countdowns) and the event loop's turn after it run untimed.
void BM_DispatchEachFrame(benchmark::State& state)
{
    const std::vector<Arrival>& hand = RecordedHands();
    const size_t firstStart = HandStart(hand, 1);
    for (auto _ : state) {
        auto s = std::make_unique<BenchSession>();
        double total = 0;
        for (size_t i = 0; i < hand.size(); ++i) {
            const Arrival& arrival = hand[i];
            const int key = i == firstStart ? FirstHandStartKey : CommandOf(arrival.frame);
            s->AdvanceTo(arrival.atMs);
            const int before = dispatchedFrames;
            const double wallStart = WallNs();
            const double start = ThreadCpuNs();
            s->Deliver(arrival.frame);
            const double spent = ThreadCpuNs() - start;
            DispatchWallSamples()[key].push_back(WallNs() - wallStart);
            s->world.socket.sent.clear();
            if (dispatchedFrames == before)
                state.SkipWithError("a frame was not dispatched within 8 ticks");
            DispatchSamples()[key].push_back(spent);
            total += spent;
            BenchSession::DeliverPostedEvents();
        }
        state.SetIterationTime(total / 1e9);
        s.reset();
    }
    state.counters["frames"] = static_cast<double>(hand.size());
}
BENCHMARK(BM_DispatchEachFrame)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

// The first hand from its start to the next hand's, through the results and
// their countdown, every wait in virtual time; the login and seating run
// untimed.
void BM_WholeHand(benchmark::State& state)
{
    const std::vector<Arrival>& hand = RecordedHands();
    const size_t start = HandStart(hand, 1);
    const size_t next = HandStart(hand, 2);
    qint64 virtualMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<BenchSession>();
        Replay(*s, hand, 0, start);
        const qint64 from = s->world.clock.nowMs();
        state.ResumeTiming();
        Replay(*s, hand, start, next);
        state.PauseTiming();
        virtualMs = s->world.clock.nowMs() - from;
        s.reset();
        state.ResumeTiming();
    }
    state.counters["virtual_s"] = static_cast<double>(virtualMs) / 1000.0;
}
BENCHMARK(BM_WholeHand)->Iterations(30)->Unit(benchmark::kMillisecond);

// A seated table after a hand, its ready answer sent and nothing arriving:
// ten virtual minutes of main ticks and whatever else runs.
void BM_IdleTenMinutesBetweenHands(benchmark::State& state)
{
    const std::vector<Arrival>& hand = RecordedHands();
    const size_t next = HandStart(hand, 2);
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<BenchSession>();
        Replay(*s, hand, 0, next);
        state.ResumeTiming();
        s->world.clock.advanceBy(10 * 60'000);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IdleTenMinutesBetweenHands)->Iterations(10)->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void PrintDispatchTable()
{
    if (DispatchSamples().empty())
        return;
    std::printf("\nDispatch CPU time per frame, by command (median over every replay):\n");
    std::printf("%8s %8s %12s %12s %10s %14s %14s\n", "command", "frames", "median_us", "max_us", "of_tick_%",
                "wall_median_us", "wall_max_us");
    double worst = 0;
    for (const auto& [key, samples] : DispatchSamples()) {
        const double median = Median(samples);
        if (key != FirstHandStartKey)
            worst = std::max(worst, median);
        const std::vector<double>& wall = DispatchWallSamples()[key];
        const QByteArray label = key == FirstHandStartKey ? QByteArray("4 (1st)") : QByteArray::number(key);
        std::printf("%8s %8zu %12.1f %12.1f %10.3f %14.1f %14.1f\n", label.constData(), samples.size(), median / 1e3,
                    *std::max_element(samples.begin(), samples.end()) / 1e3, 100.0 * median / (TickMs * 1e6),
                    Median(wall) / 1e3, *std::max_element(wall.begin(), wall.end()) / 1e3);
    }
    std::printf("worst median (the first hand's start apart): %.3f %% of the %lld ms tick (goal <= 1 %%): %s\n",
                100.0 * worst / (TickMs * 1e6), static_cast<long long>(TickMs),
                worst <= TickMs * 1e6 / 100 ? "met" : "NOT met");
}

// One client plays 50 hands live; its resident memory when the second hand
// begins against when the fifty-first does, with two points between to tell
// a warm-up from steady growth.
void PrintMemoryGrowth()
{
    BenchSession s;
    std::map<int, long> resident;
    std::map<int, long> trimmed;
    // The allocator's bytes in use, and the widgets alive: growth in these is
    // the client's, not the allocator keeping freed pages.
    std::map<int, size_t> heapInUse;
    std::map<int, qsizetype> widgets;
    qsizetype doubleRecords = 0;
    PlayLive(s, 51, false, [&](int handNumber) {
        // What the doubles note would otherwise be counted as the client's.
        doubleRecords += s.world.journal.size() + s.world.audio.paths.size()
            + static_cast<qsizetype>(s.world.pictures.loads.size() + s.world.lobbyLink.messages.size())
            + s.world.lobbyLink.lookups.size();
        s.world.lobbyLink.messages.clear();
        s.world.lobbyLink.lookups.clear();
        s.world.journal.clear();
        s.world.audio.paths.clear();
        s.world.pictures.loads.clear();
        if (handNumber == 2 || handNumber == 11 || handNumber == 26 || handNumber == 51) {
            resident[handNumber] = ResidentKiB();
            // Freed heap the allocator keeps is not the client's growth.
            malloc_trim(0);
            trimmed[handNumber] = ResidentKiB();
            heapInUse[handNumber] = mallinfo2().uordblks;
            widgets[handNumber] = QApplication::allWidgets().size();
        }
    });
    std::printf("\n(the doubles noted %lld records over the run, dropped at each hand's start; %zu web views, "
                "%zu notices made)",
                static_cast<long long>(doubleRecords), s.world.webViews.views.size(), s.world.notice.shown().size());
    const long afterOne = resident.count(2) ? resident[2] : -1;
    const long afterFifty = resident.count(51) ? resident[51] : -1;
    if (afterOne <= 0 || afterFifty <= 0) {
        std::printf("\nResident memory: the 50 hands did not complete (after 1: %ld KiB, after 50: %ld KiB)\n",
                    afterOne, afterFifty);
        return;
    }
    const double growth = 100.0 * static_cast<double>(afterFifty - afterOne) / static_cast<double>(afterOne);
    std::printf("\nResident memory: after 1 hand %ld KiB, 10 hands %ld KiB, 25 hands %ld KiB, 50 hands %ld KiB\n",
                afterOne, resident[11], resident[26], afterFifty);
    std::printf("growth from 1 to 50 hands %.1f %% (goal <= 10 %%): %s\n", growth, growth <= 10.0 ? "met" : "NOT met");
    const double trimmedGrowth = 100.0 * static_cast<double>(trimmed[51] - trimmed[2]) / static_cast<double>(trimmed[2]);
    std::printf("after malloc_trim: %ld, %ld, %ld, %ld KiB, growth %.1f %%\n", trimmed[2], trimmed[11], trimmed[26],
                trimmed[51], trimmedGrowth);
    std::printf("heap in use: %zu, %zu, %zu, %zu KiB (%.0f bytes a hand); widgets: %lld, %lld, %lld, %lld\n",
                heapInUse[2] / 1024, heapInUse[11] / 1024, heapInUse[26] / 1024, heapInUse[51] / 1024,
                static_cast<double>(heapInUse[51]) / 49.0 - static_cast<double>(heapInUse[2]) / 49.0,
                static_cast<long long>(widgets[2]), static_cast<long long>(widgets[11]),
                static_cast<long long>(widgets[26]), static_cast<long long>(widgets[51]));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    if (temporary.isValid())
        qputenv("TMPDIR", temporary.path().toLocal8Bit());
    QApplication app(argc, argv);
    qInstallMessageHandler(QuietMessages);
    // The per-frame line is off in the program; the benchmark counts by it.
    QLoggingCategory::setFilterRules(QStringLiteral("mahjong.frames.info=true"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::vector<Arrival>& hand = RecordedHands();
    const bool ended = std::any_of(hand.begin(), hand.end(),
                                   [](const Arrival& arrival) { return CommandOf(arrival.frame) == CmdHandResult; });
    if (HandStart(hand, 2) == hand.size() || !ended) {
        std::fprintf(stderr, "recording two hands failed: %zu frames\n", hand.size());
        return 1;
    }
    std::printf("Recorded hands (seed %u): %zu frames over %.1f virtual s, the second from frame %zu\n", Seed,
                hand.size(),
                static_cast<double>(hand.back().atMs - hand.front().atMs) / 1000.0, HandStart(hand, 2));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintDispatchTable();
    PrintMemoryGrowth();
    return 0;
}
