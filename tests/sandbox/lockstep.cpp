#include "tests/sandbox/lockstep.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "net/transport/service_client.h"

namespace farland {

Lockstep::Lockstep(Sandbox& sandbox) : _Sandbox(sandbox) {
  ServiceClient::OfferKeepAliveClock([time = _FrameTime] { return time->load(); });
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
