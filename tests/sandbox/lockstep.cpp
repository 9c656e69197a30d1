#include "tests/sandbox/lockstep.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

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
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (_Sandbox.Poll(); !IsSettled(); _Sandbox.Poll()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("The sandbox's sockets do not settle");
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

void Lockstep::Ahead(double seconds) {
  Settle();
  _Sandbox.Advance(seconds);
  Settle();
  _Ahead = true;
}

bool Lockstep::IsSettled() const {
  const auto& sessions = _Sandbox.World().Sessions();
  return std::ranges::all_of(ServiceClient::AllTraffic(), [&](const Traffic& client) {
    if (client.State == Traffic::Stage::Connecting || client.State == Traffic::Stage::Closing) return false;
    const bool toGame = client.RemotePort == _Sandbox.GamePort();
    if (!toGame && client.RemotePort != _Sandbox.ChatPort()) return true;

    const auto session = std::ranges::find_if(sessions, [&](const auto& each) {
      return each->peerPort == client.LocalPort && (each->server == sandbox::Server::Game) == toGame;
    });
    if (client.State == Traffic::Stage::Ended) return session == sessions.end();
    return session != sessions.end() && (*session)->BytesReceived() == client.BytesSent &&
           (*session)->BytesSent() == client.BytesReceived;
  });
}

}  // namespace farland
