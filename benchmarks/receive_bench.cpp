#include <benchmark/benchmark.h>
#include <time.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <mutex>
#include <thread>

#include "benchmarks/figure.h"
#include "net/transport/service_client.h"
#include "protocol/messages/field_unit.h"

namespace farland {
namespace {

using asio::ip::tcp;
using Stopwatch = std::chrono::steady_clock;

constexpr int kMessages = 200'000;
// A tick of a quiet field: ten units, 264 bytes on the wire.
constexpr int kUnits = 10;
// The messages go out in bursts of one write, each sent once the last is handled: so every round holds the same work
// in flight, however fast either side runs. A burst fits one read of the client's.
constexpr int kMessagesPerBurst = 200;
// The field server's broadcast rate, and the client's frame.
constexpr auto kBroadcastPeriod = std::chrono::milliseconds(100);
constexpr auto kFramePeriod = std::chrono::milliseconds(20);

double CpuMilliseconds(clockid_t clock) {
  timespec time{};
  clock_gettime(clock, &time);
  return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

Packet TickMessage(const Cipher& cipher, int serial) {
  STC_GAME_TICK_BRCT tick;
  for (int unit = 1; unit <= kUnits; ++unit) {
    tick.GameTickList.push_back(GameTickInfoT{.EntityId = unit, .Pos = serial, .Rotation = 0x12305});
  }
  Packet packet = Helper::BUILD(tick);
  packet->EndPacket(cipher);
  return packet;
}

// Sends one client the tick messages, as fast as it takes them or at the broadcast rate. What the sending costs the
// processor is kept apart, so that it can be taken off the process's.
class Broadcaster {
 public:
  Broadcaster(const Cipher& cipher, bool paced) : _Cipher(cipher) {
    const Packet packet = TickMessage(cipher, 0);
    MessageBytes = packet->GetSize();
    for (int count = 0; count < kMessagesPerBurst; ++count) {
      _Frames.insert(_Frames.end(), packet->GetBuffer().begin(), packet->GetBuffer().end());
    }
    _Thread = std::jthread([this, paced] {
      tcp::socket client = _Acceptor.accept();
      if (!paced) _Begun.wait(false);
      const double start = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
      if (paced) {
        SendPaced(client);
      } else {
        for (int sent = kMessagesPerBurst; sent <= kMessages; sent += kMessagesPerBurst) {
          asio::write(client, asio::buffer(_Frames));
          for (int taken = _Taken.load(); taken < sent; taken = _Taken.load()) _Taken.wait(taken);
        }
      }
      _CpuMilliseconds = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - start;
    });
  }

  tcp::endpoint Address() const { return _Acceptor.local_endpoint(); }
  // The receiver is ready for the bursts.
  void Begin() {
    _Begun = true;
    _Begun.notify_one();
  }
  // The receiver has handled one more message.
  void Took() {
    if (++_Taken % kMessagesPerBurst == 0) _Taken.notify_one();
  }
  // Once the thread has ended.
  double CpuMillisecondsSpent() {
    _Thread.join();
    return _CpuMilliseconds;
  }
  // When the message of that serial was sent.
  Stopwatch::time_point SentAt(int serial) {
    const std::scoped_lock lock(_Mutex);
    return _SentAt.at(serial);
  }

  static constexpr int kPacedMessages = 100;
  size_t MessageBytes = 0;

 private:
  void SendPaced(tcp::socket& client) {
    // The broadcasts begin once the connection is open, as they do after an entry into the field.
    auto next = Stopwatch::now() + std::chrono::milliseconds(500);
    for (int serial = 0; serial < kPacedMessages; ++serial) {
      std::this_thread::sleep_until(next += kBroadcastPeriod);
      const Packet packet = TickMessage(_Cipher, serial);
      {
        const std::scoped_lock lock(_Mutex);
        _SentAt.push_back(Stopwatch::now());
      }
      asio::write(client, asio::buffer(packet->GetBuffer().data(), packet->GetSize()));
    }
  }

  const Cipher& _Cipher;
  asio::io_context _Io;
  tcp::acceptor _Acceptor{_Io, {asio::ip::address_v4::loopback(), 0}};
  std::vector<uint8_t> _Frames;
  std::mutex _Mutex;
  std::vector<Stopwatch::time_point> _SentAt;
  std::atomic<bool> _Begun = false;
  std::atomic<int> _Taken = 0;
  double _CpuMilliseconds = 0;
  std::jthread _Thread;
};

// What a receiver handled, and the processor time of the whole process from its readiness to its last message, with
// the main thread's share of it. Callgrind collects by thread, and the client's socket thread is out of the
// benchmark's reach, so these carry no instruction count.
struct Received {
  void Start() {
    start = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    mainStart = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
  }
  void Stop() {
    cpuMilliseconds = CpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - start;
    mainCpuMilliseconds = CpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
  }

  int sound = 0;
  double start = 0, mainStart = 0;
  double cpuMilliseconds = 0, mainCpuMilliseconds = 0;
};

// The least that any client must do, on one thread and with one buffer.
Received ReceiveBare(const Cipher& cipher, Broadcaster& server) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(server.Address());

  std::vector<uint8_t> buffer(FrameCutter::kMaxFrameSize);
  size_t held = 0;
  Received received;
  server.Begin();
  received.Start();
  for (int count = 0; count < kMessages;) {
    held += socket.read_some(asio::buffer(buffer) + held);
    std::span rest = std::span(buffer).first(held);
    for (; rest.size() >= FrameHeader::kSize; ++count) {
      const size_t size = FrameHeader::Read(rest).BodySize;
      if (rest.size() < FrameHeader::kSize + size) break;
      const auto body = rest.subspan(FrameHeader::kSize, size);
      cipher.Apply(body);
      received.sound += flatbuffers::Verifier(body.data(), size).VerifyBuffer<STC_GAME_TICK_BRC>(nullptr);
      server.Took();
      rest = rest.subspan(FrameHeader::kSize + size);
    }
    held = rest.size();
    std::memmove(buffer.data(), rest.data(), held);
  }
  received.Stop();
  return received;
}

Received ReceiveThroughClient(const Cipher& cipher, Broadcaster& server) {
  Engine engine;
  auto& client = SceneObject::Create("Client").Add<ServiceClient>();
  Received received;
  bool closed = false;
  client.OpenHandler.Subscribe(engine, [&] {
    server.Begin();
    received.Start();
  });
  client.ReceivedHandler.Subscribe(engine, [&](const Format& packet) {
    received.sound += packet.Read<STC_GAME_TICK_BRC>().GameTickList().size() == kUnits;
    server.Took();
    if (received.sound == kMessages) received.Stop();
  });
  client.CloseHandler.Subscribe(engine, [&] { closed = true; });
  // With the game's pings, which the benchmark's server never answers within the run.
  client.Connect({.ServerIP = "127.0.0.1",
                  .ServerPort = server.Address().port(),
                  .PingInterval = 3000,
                  .PingTimeout = 9000,
                  .BodyCipher = cipher});
  while (!closed) {
    engine.Tick(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return received;
}

// The processor's time for the receiving, in milliseconds: the process's, less the sender's; and the main thread's.
struct ReceivingCpu {
  double all = 0, main = 0;
};
ReceivingCpu Receive(const Cipher& cipher, Received (*receive)(const Cipher&, Broadcaster&), benchmark::State& state,
                     size_t& messageBytes) {
  Broadcaster server(cipher, false);
  messageBytes = server.MessageBytes;
  const Received received = receive(cipher, server);
  if (received.sound != kMessages) state.SkipWithError("broadcasts were lost");
  return {received.cpuMilliseconds - server.CpuMillisecondsSpent(), received.mainCpuMilliseconds};
}

void ReceiveSmallMessages(benchmark::State& state) {
  const Cipher cipher(EncryptType::Encrypt_XOR, "0123456789abcd");
  size_t bytes = 0;
  for (auto _ : state) {
    // In turns, so that a change in the machine's load falls on both alike.
    std::vector<double> bare, client, clientMain, clientRest;
    for (int run = 0; run < (CountsInstructions() ? 1 : 5); ++run) {
      bare.push_back(Receive(cipher, ReceiveBare, state, bytes).all);
      const ReceivingCpu through = Receive(cipher, ReceiveThroughClient, state, bytes);
      client.push_back(through.all);
      clientMain.push_back(through.main);
      clientRest.push_back(through.all - through.main);
    }
    state.counters["message_bytes"] = static_cast<double>(bytes);
    ReportFigure("receive_bare_us", Median(bare) * 1e3 / kMessages);
    ReportFigure("receive_client_us", Median(client) * 1e3 / kMessages);
    // Where the client's share lies: the main thread's hand-over and handler, and the socket's thread.
    ReportFigure("receive_client_main_us", Median(clientMain) * 1e3 / kMessages);
    ReportFigure("receive_client_socket_us", Median(clientRest) * 1e3 / kMessages);
    ReportFigure("receive_small_vs_bare", Median(client) / Median(bare));
  }
}
BENCHMARK(ReceiveSmallMessages)->Unit(benchmark::kMillisecond)->Iterations(1);

// A client that draws a frame every 20 ms hears the field's broadcasts: from the send to the handler.
void ReceiveLatency(benchmark::State& state) {
  if (CountsInstructions()) {
    state.SkipWithError("a matter of time, not of instructions");
    return;
  }
  const Cipher cipher(EncryptType::Encrypt_XOR, "0123456789abcd");
  for (auto _ : state) {
    Broadcaster server(cipher, true);
    Engine engine;
    auto& client = SceneObject::Create("Client").Add<ServiceClient>();
    std::vector<double> latencies;
    client.ReceivedHandler.Subscribe(engine, [&](const Format& packet) {
      const int serial = packet.Read<STC_GAME_TICK_BRC>().GameTickList()[0].Pos();
      latencies.push_back(std::chrono::duration<double, std::milli>(Stopwatch::now() - server.SentAt(serial)).count());
    });
    client.Connect({.ServerIP = "127.0.0.1", .ServerPort = server.Address().port(), .BodyCipher = cipher});
    auto last = Stopwatch::now(), next = last;
    while (std::ssize(latencies) < Broadcaster::kPacedMessages) {
      const auto now = Stopwatch::now();
      engine.Tick(std::chrono::duration<double>(now - std::exchange(last, now)).count());
      std::this_thread::sleep_until(next = std::max(next + kFramePeriod, now));
    }
    server.CpuMillisecondsSpent();
    ReportFigure("receive_latency_ms", Quantile(latencies, 0.99));
    ReportFigure("receive_latency_median_ms", Median(latencies));
  }
}
BENCHMARK(ReceiveLatency)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace farland
