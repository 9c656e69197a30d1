#include "tests/sandbox/lockstep.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

#include <fmt/format.h>

#include "net/transport/service_client.h"

namespace farland {

namespace {

using Milliseconds = std::chrono::milliseconds;

// The keep-alive looks at its clock some ten times a second of real time, and frames with little to do run many times
// faster than that: between two looks the frames' time could leap past the echo window with no ping sent meanwhile,
// and a sandbox that echoes at every frame would pass for a silent one. So a connection's clock follows the frames'
// time by at most this much a look, and stands still with them.
constexpr Milliseconds kMostAtALook{1000};

}  // namespace

Lockstep::Lockstep(Sandbox& sandbox) : _Sandbox(sandbox) {
  // Each connection copies the clock as it connects, and with it a look of its own, which its thread alone reads.
  ServiceClient::OfferKeepAliveClock([time = _FrameTime, looked = std::optional<Milliseconds>()]() mutable {
    const Milliseconds frame = time->load();
    looked = looked ? std::min(frame, *looked + kMostAtALook) : frame;
    return *looked;
  });
  Engine::Current().On(Phase::BeginFrame).Subscribe(this, [this] {
    *_FrameTime =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::duration<double>(Clock::UnscaledNow()));
    if (std::exchange(_Ahead, false)) return;
    Settle();
    _Sandbox.Advance(Clock::UnscaledDelta());
    Settle();
  });
}

void Lockstep::Settle() {
  // Once stuck, every later frame would wait as long again, and a test's wait of hundreds of frames would pass for a
  // hang: the stuck connections are told once, and the frames go on unsettled, so that the test fails on that line.
  if (_Stuck) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (_Sandbox.Poll(); !IsSettled(); _Sandbox.Poll()) {
    if (std::chrono::steady_clock::now() > deadline) {
      _Stuck = true;
      throw std::runtime_error("The sandbox's sockets do not settle: " + Unsettled());
    }
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

void Lockstep::Ahead(double seconds) {
  Settle();
  _Sandbox.Advance(seconds);
  Settle();
  _Ahead = true;
}

const sandbox::Session* Lockstep::SessionOf(const Traffic& client) const {
  const bool toGame = client.RemotePort == _Sandbox.GamePort();
  const auto& sessions = _Sandbox.World().Sessions();
  const auto session = std::ranges::find_if(sessions, [&](const auto& each) {
    return each->peerPort == client.LocalPort && (each->server == sandbox::Server::Game) == toGame;
  });
  return session == sessions.end() ? nullptr : session->get();
}

bool Lockstep::IsSettled(const Traffic& client) const {
  if (client.State == Traffic::Stage::Connecting || client.State == Traffic::Stage::Closing) return false;
  if (client.RemotePort != _Sandbox.GamePort() && client.RemotePort != _Sandbox.ChatPort()) return true;
  const sandbox::Session* session = SessionOf(client);
  if (client.State == Traffic::Stage::Ended) return !session;
  return session && session->BytesReceived() == client.BytesSent && session->BytesSent() == client.BytesReceived;
}

bool Lockstep::IsSettled() const {
  return std::ranges::all_of(ServiceClient::AllTraffic(), [this](const Traffic& client) { return IsSettled(client); });
}

std::string Lockstep::Unsettled() const {
  std::string told;
  for (const Traffic& client : ServiceClient::AllTraffic()) {
    if (IsSettled(client)) continue;
    const sandbox::Session* session = SessionOf(client);
    told += fmt::format("[to port {} from {}, stage {}, sent {}, received {}; ", client.RemotePort, client.LocalPort,
                        static_cast<int>(client.State), client.BytesSent, client.BytesReceived);
    told += session ? fmt::format("the sandbox received {}, sent {}{}]", session->BytesReceived(), session->BytesSent(),
                                  session->IsClosing() ? ", closing" : "")
                    : "no session]";
  }
  return told;
}

}  // namespace farland
