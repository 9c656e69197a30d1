#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "net/transport/client_session.h"
#include "sandbox/sandbox.h"

namespace farland {

// Runs a sandbox in step with the engine for as long as it lives. Before each frame the sandbox's time moves on by
// that frame, and everything that either side has sent arrives. So an answer is there by the next fixed step, however
// loaded the machine is, and a test needs no waits of its own. The game connection's keep-alive runs on the frames'
// time too, since the sandbox echoes its pings only between frames.
class Lockstep : public Lifetime {
 public:
  explicit Lockstep(Sandbox& sandbox);

  // Returns when nothing is in flight between this engine's clients and the sandbox.
  void Settle();
  // Does the work of the next frame's start now: the sandbox moves on by `seconds` and what it sends arrives. That
  // frame then leaves the sandbox alone, so that a benchmark times the client's own work.
  void Ahead(double seconds);

 private:
  bool IsSettled() const;
  bool IsSettled(const Traffic& client) const;
  const sandbox::Session* SessionOf(const Traffic& client) const;
  // Each connection that is not settled, for the failure.
  std::string Unsettled() const;

  Sandbox& _Sandbox;
  bool _Ahead = false;
  bool _Stuck = false;
  // The unscaled time of the frame that runs, for the sockets' threads.
  std::shared_ptr<std::atomic<std::chrono::milliseconds>> _FrameTime =
      std::make_shared<std::atomic<std::chrono::milliseconds>>();
};

}  // namespace farland
