#include <benchmark/benchmark.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <thread>

#include "benchmarks/figure.h"
#include "net/transport/service_client.h"
#include "protocol/messages/field_unit.h"

namespace farland {
namespace {

using asio::ip::tcp;

constexpr int kBroadcasts = 100'000;
constexpr int kUnits = 100;
constexpr int kFramesPerWrite = 20;

// Sends the broadcasts to one client as fast as it takes them.
class Broadcaster {
 public:
  explicit Broadcaster(const Cipher& cipher) {
    STC_GAME_TICK_BRCT tick;
    for (int unit = 1; unit <= kUnits; ++unit) {
      tick.GameTickList.push_back(GameTickInfoT{.EntityId = unit, .Pos = unit * 70'001, .Rotation = 0x12305});
    }
    const Packet packet = Helper::BUILD(tick);
    packet->EndPacket(cipher);
    for (int count = 0; count < kFramesPerWrite; ++count) {
      _Frames.insert(_Frames.end(), packet->GetBuffer().begin(), packet->GetBuffer().end());
    }
    _Thread = std::jthread([this] {
      tcp::socket client = _Acceptor.accept();
      for (int sent = 0; sent < kBroadcasts; sent += kFramesPerWrite) asio::write(client, asio::buffer(_Frames));
    });
  }

  tcp::endpoint Address() const { return _Acceptor.local_endpoint(); }

 private:
  asio::io_context _Io;
  tcp::acceptor _Acceptor{_Io, {asio::ip::address_v4::loopback(), 0}};
  std::vector<uint8_t> _Frames;
  std::jthread _Thread;
};

// The least that any client must do, on one thread and with one buffer.
int ReceiveBare(const Cipher& cipher) {
  const Broadcaster server(cipher);
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(server.Address());

  std::vector<uint8_t> buffer(FrameCutter::kMaxFrameSize);
  size_t held = 0;
  int sound = 0;
  for (int received = 0; received < kBroadcasts;) {
    held += socket.read_some(asio::buffer(buffer) + held);
    std::span rest = std::span(buffer).first(held);
    for (; rest.size() >= FrameHeader::kSize; ++received) {
      const size_t size = FrameHeader::Read(rest).BodySize;
      if (rest.size() < FrameHeader::kSize + size) break;
      const auto body = rest.subspan(FrameHeader::kSize, size);
      cipher.Apply(body);
      sound += flatbuffers::Verifier(body.data(), size).VerifyBuffer<STC_GAME_TICK_BRC>(nullptr);
      rest = rest.subspan(FrameHeader::kSize + size);
    }
    held = rest.size();
    std::memmove(buffer.data(), rest.data(), held);
  }
  return sound;
}

int ReceiveThroughClient(const Cipher& cipher) {
  const Broadcaster server(cipher);
  Engine engine;
  auto& client = SceneObject::Create("Client").Add<ServiceClient>();
  int sound = 0;
  bool closed = false;
  client.ReceivedHandler.Subscribe(
      engine, [&](const Format& packet) { sound += packet.Read<STC_GAME_TICK_BRC>().GameTickList().size() == kUnits; });
  client.CloseHandler.Subscribe(engine, [&] { closed = true; });
  client.Connect({.ServerIP = "127.0.0.1", .ServerPort = server.Address().port(), .BodyCipher = cipher});
  while (!closed) {
    engine.Tick(0.02);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return sound;
}

void ReceiveTickBroadcasts(benchmark::State& state) {
  const Cipher cipher(EncryptType::Encrypt_XOR, "0123456789abcd");
  const auto time = [&](int (*receive)(const Cipher&)) {
    const auto start = std::chrono::steady_clock::now();
    if (receive(cipher) != kBroadcasts) state.SkipWithError("broadcasts were lost");
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    // In turns, so that a change in the machine's load falls on both alike.
    std::vector<double> bare, client;
    for (int run = 0; run < 5; ++run) {
      bare.push_back(time(ReceiveBare));
      client.push_back(time(ReceiveThroughClient));
    }
    std::ranges::sort(bare);
    std::ranges::sort(client);
    state.counters["bare_ms"] = bare[2];
    state.counters["client_ms"] = client[2];
    ReportFigure("receive_vs_bare", client[2] / bare[2]);
  }
}
BENCHMARK(ReceiveTickBroadcasts)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
