// The video relay under a full house: 4 tables of 4 clients, each client
// linked with its three table-mates and sending every frame to each of them,
// as a client sends one frame per peer slot. The relay is the real program
// in a process of its own; each client is a sending and a receiving thread
// on blocking sockets, so the clients are never what holds the relay back.
//
// Figures: frames passed on per second (counted where they arrive), the
// relay's CPU time per frame and in all, and its peak resident memory, at
// 10 frames a second per client and as fast as the clients can send. Two
// abuse cases play beside the tables at 10 frames a second: a flood of idle
// connections from one address before they log in, and a login with a live
// player's name while they play.

#include "platform/relay_message.h"
#include "platform/relay_message_reader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Tables = 4;
constexpr int Seats = 4;
// A 160 x 120 24-bit BMP file: 54-byte header and 120 rows of 480 bytes.
constexpr int FrameBytes = 57654;
constexpr auto PacedInterval = std::chrono::milliseconds(100);
constexpr auto PacedRun = std::chrono::seconds(10);
constexpr auto FlatOutRun = std::chrono::seconds(5);
// What is still on its way when the senders stop.
constexpr auto DrainTime = std::chrono::milliseconds(500);
// The idle flood: this many connections from another loopback address.
constexpr int FloodSize = 500;
constexpr const char* FloodAddress = "127.0.0.2";
// Long enough for the relay's 10-second login time to run out meanwhile.
constexpr auto AbusedRun = std::chrono::seconds(15);

QByteArray NameOf(int table, int seat)
{
    return "table" + QByteArray::number(table) + "-seat" + QByteArray::number(seat);
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool SendAll(int fd, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// One table client on a blocking socket.
struct BenchClient {
    int fd = -1;
    QByteArray name;
    std::vector<QByteArray> mates;
    RelayMessageReader reader;
    std::atomic<quint64> framesSent{0};
    std::atomic<quint64> framesReceived{0};

    ~BenchClient()
    {
        if (fd >= 0)
            ::close(fd);
    }

    // from: the local address, any when null.
    bool connectTo(quint16 port, const char* from = nullptr)
    {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (from) {
            sockaddr_in local{};
            local.sin_family = AF_INET;
            ::inet_pton(AF_INET, from, &local.sin_addr);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)
                return false;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

    // Whether the relay has closed this connection, without waiting.
    bool closedByRelay() const
    {
        char byte = 0;
        const ssize_t n = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

    std::optional<RelayMessage> receive()
    {
        char buffer[64 * 1024];
        while (true) {
            if (auto message = reader.next())
                return message;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                return std::nullopt;
            reader.append(QByteArrayView(buffer, n));
        }
    }

    void receiveFrames()
    {
        while (const auto message = receive()) {
            if (message->type == RelayMessageType::Frame)
                ++framesReceived;
        }
    }

    // Sends one frame to each table-mate per interval, or back to back
    // without one, until told to stop.
    void sendFrames(const std::atomic<bool>& stop, std::optional<Clock::duration> interval, Clock::time_point start)
    {
        std::vector<QByteArray> messages;
        for (const auto& mate : mates) {
            QByteArray frame(FrameBytes, '\0');
            frame.replace(0, 2, "BM");
            messages.push_back(EncodeRelayMessage({.type = RelayMessageType::Frame, .name = mate, .data = frame}));
        }
        Clock::time_point next = start;
        while (!stop) {
            if (interval) {
                std::this_thread::sleep_until(next);
                next += *interval;
                if (stop)
                    break;
            }
            for (const auto& message : messages) {
                if (!SendAll(fd, message))
                    return;
                ++framesSent;
            }
        }
    }
};

// The relay program, started for one run.
class RelayProcess {
public:
    bool start()
    {
        m_process.start(QStringLiteral(MJ_VIDEO_RELAY_PROGRAM), {QStringLiteral("--port"), QStringLiteral("0")});
        m_process.setStandardErrorFile(QProcess::nullDevice());
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(5000))
                return false;
        }
        static const QRegularExpression listening(QStringLiteral("^listening on (\\d+)\n$"));
        const auto match = listening.match(QString::fromUtf8(m_process.readLine()));
        m_port = static_cast<quint16>(match.captured(1).toUInt());
        return match.hasMatch() && clock_getcpuclockid(static_cast<pid_t>(m_process.processId()), &m_cpuClock) == 0;
    }

    ~RelayProcess()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    quint16 port() const { return m_port; }

    double cpuSeconds() const
    {
        timespec used{};
        clock_gettime(m_cpuClock, &used);
        return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
    }

    // The process's peak resident memory so far (VmHWM), in KiB.
    long peakKiB() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression hwm(QStringLiteral("VmHWM:\\s+(\\d+) kB"));
        const auto match = hwm.match(QString::fromLatin1(status.readAll()));
        return match.hasMatch() ? match.captured(1).toLong() : -1;
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
    clockid_t m_cpuClock{};
};

struct RunFigures {
    quint64 sent = 0;
    quint64 received = 0;
    double seconds = 0;
    double relayCpuSeconds = 0;
    long relayPeakKiB = 0;
};

// What an abuse case does to the relay: before the tables log in, and on a
// thread of its own while they send; either may leave figures of its own.
struct Abuse {
    std::function<bool(quint16 port)> before;
    std::function<void(quint16 port, const std::atomic<bool>& stop)> during;
};

std::optional<RunFigures> RunTables(std::optional<Clock::duration> interval, Clock::duration length,
                                    const Abuse& abuse = {})
{
    RelayProcess relay;
    if (!relay.start() || (abuse.before && !abuse.before(relay.port())))
        return std::nullopt;
    std::vector<std::unique_ptr<BenchClient>> clients;
    for (int t = 0; t < Tables; ++t) {
        for (int s = 0; s < Seats; ++s) {
            auto client = std::make_unique<BenchClient>();
            client->name = NameOf(t, s);
            for (int mate = 0; mate < Seats; ++mate) {
                if (mate != s)
                    client->mates.push_back(NameOf(t, mate));
            }
            if (!client->connectTo(relay.port())
                || !SendAll(client->fd, EncodeRelayMessage({.type = RelayMessageType::Login, .name = client->name})))
                return std::nullopt;
            const auto answer = client->receive();
            if (!answer || answer->state != RelayLoggedIn)
                return std::nullopt;
            clients.push_back(std::move(client));
        }
    }
    for (const auto& client : clients) {
        for (const auto& mate : client->mates) {
            if (!SendAll(client->fd, EncodeRelayMessage({.type = RelayMessageType::Connect, .name = mate})))
                return std::nullopt;
        }
    }
    for (const auto& client : clients) {
        for (size_t k = 0; k < client->mates.size(); ++k) {
            const auto status = client->receive();
            if (!status || status->type != RelayMessageType::PeerStatus || status->state != RelayLinkedFullRate)
                return std::nullopt;
        }
    }

    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    const double cpuBefore = relay.cpuSeconds();
    const Clock::time_point start = Clock::now();
    for (size_t i = 0; i < clients.size(); ++i) {
        BenchClient* client = clients[i].get();
        threads.emplace_back([client] { client->receiveFrames(); });
        // The clients' cameras do not tick together.
        const auto offset = interval ? *interval * static_cast<int>(i) / static_cast<int>(clients.size())
                                     : Clock::duration::zero();
        threads.emplace_back([client, &stop, interval, start, offset] { client->sendFrames(stop, interval, start + offset); });
    }
    if (abuse.during)
        threads.emplace_back([&abuse, &relay, &stop] { abuse.during(relay.port(), stop); });
    std::this_thread::sleep_for(length);
    stop = true;
    const Clock::time_point stopped = Clock::now();
    std::this_thread::sleep_for(DrainTime);

    RunFigures figures;
    figures.relayCpuSeconds = relay.cpuSeconds() - cpuBefore;
    figures.relayPeakKiB = relay.peakKiB();
    figures.seconds = std::chrono::duration<double>(stopped - start).count();
    for (const auto& client : clients)
        ::shutdown(client->fd, SHUT_RDWR);
    for (auto& thread : threads)
        thread.join();
    for (const auto& client : clients) {
        figures.sent += client->framesSent;
        figures.received += client->framesReceived;
    }
    return figures;
}

void Report(benchmark::State& state, const RunFigures& figures)
{
    state.counters["frames_sent"] = static_cast<double>(figures.sent);
    state.counters["frames_passed"] = static_cast<double>(figures.received);
    state.counters["passed_per_s"] = static_cast<double>(figures.received) / figures.seconds;
    state.counters["lost"] = static_cast<double>(figures.sent - figures.received);
    state.counters["relay_cpu_pct"] = 100.0 * figures.relayCpuSeconds / figures.seconds;
    state.counters["relay_us_per_frame"] =
        figures.received ? 1e6 * figures.relayCpuSeconds / static_cast<double>(figures.received) : 0.0;
    state.counters["relay_peak_MiB"] = static_cast<double>(figures.relayPeakKiB) / 1024.0;
}

void BM_FourTablesAtTenFramesASecond(benchmark::State& state)
{
    for (auto _ : state) {
        const auto figures = RunTables(PacedInterval, PacedRun);
        if (!figures) {
            state.SkipWithError("the relay or a client did not start");
            return;
        }
        Report(state, *figures);
    }
}
BENCHMARK(BM_FourTablesAtTenFramesASecond)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

void BM_FourTablesAsFastAsTheyCanSend(benchmark::State& state)
{
    for (auto _ : state) {
        const auto figures = RunTables(std::nullopt, FlatOutRun);
        if (!figures) {
            state.SkipWithError("the relay or a client did not start");
            return;
        }
        Report(state, *figures);
    }
}
BENCHMARK(BM_FourTablesAsFastAsTheyCanSend)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// 500 connections from one address that never log in, then the four tables
// log in and play: the address holds only its share of places, and its
// connections are closed when their login time runs out.
void BM_IdleFloodFromOneAddressBesideFourTables(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::unique_ptr<BenchClient>> flood;
        Clock::time_point flooded;
        int heldAfterFlood = 0;
        double allClosedAfter = -1;
        Abuse abuse;
        abuse.before = [&](quint16 port) {
            for (int k = 0; k < FloodSize; ++k) {
                flood.push_back(std::make_unique<BenchClient>());
                if (!flood.back()->connectTo(port, FloodAddress))
                    return false;
            }
            flooded = Clock::now();
            // What the relay refuses it closes at once.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            heldAfterFlood = static_cast<int>(
                std::count_if(flood.begin(), flood.end(), [](const auto& idle) { return !idle->closedByRelay(); }));
            return true;
        };
        abuse.during = [&](quint16, const std::atomic<bool>& stop) {
            while (!stop && allClosedAfter < 0) {
                if (std::all_of(flood.begin(), flood.end(), [](const auto& idle) { return idle->closedByRelay(); }))
                    allClosedAfter = SecondsSince(flooded);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        };
        const auto figures = RunTables(PacedInterval, AbusedRun, abuse);
        if (!figures) {
            state.SkipWithError("the relay, the flood or a client did not start");
            return;
        }
        Report(state, *figures);
        state.counters["idle_held"] = heldAfterFlood;
        state.counters["idle_all_closed_after_s"] = allClosedAfter;
    }
}
BENCHMARK(BM_IdleFloodFromOneAddressBesideFourTables)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// While the tables play, a newcomer logs in with a seated player's name and
// asks for that player's table-mates: it is refused and receives nothing.
void BM_TakeoverOfALiveNameBesideFourTables(benchmark::State& state)
{
    for (auto _ : state) {
        int answer = -1;
        quint64 impostorFrames = 0;
        Abuse abuse;
        abuse.during = [&](quint16 port, const std::atomic<bool>& stop) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            BenchClient impostor;
            if (!impostor.connectTo(port)
                || !SendAll(impostor.fd, EncodeRelayMessage({.type = RelayMessageType::Login, .name = NameOf(0, 0)})))
                return;
            if (const auto reply = impostor.receive())
                answer = reply->state;
            for (int mate = 1; mate < Seats; ++mate)
                SendAll(impostor.fd, EncodeRelayMessage({.type = RelayMessageType::Connect, .name = NameOf(0, mate)}));
            // Whatever comes from now on is counted until the run ends.
            const timeval wait{0, 100 * 1000};
            ::setsockopt(impostor.fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            char buffer[64 * 1024];
            while (!stop) {
                const ssize_t n = ::recv(impostor.fd, buffer, sizeof buffer, 0);
                if (n == 0)
                    break;
                if (n > 0)
                    impostor.reader.append(QByteArrayView(buffer, n));
                while (const auto message = impostor.reader.next())
                    impostorFrames += message->type == RelayMessageType::Frame ? 1 : 0;
            }
        };
        const auto figures = RunTables(PacedInterval, PacedRun, abuse);
        if (!figures) {
            state.SkipWithError("the relay or a client did not start");
            return;
        }
        Report(state, *figures);
        state.counters["impostor_answer"] = answer;
        state.counters["impostor_frames"] = static_cast<double>(impostorFrames);
    }
}
BENCHMARK(BM_TakeoverOfALiveNameBesideFourTables)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
