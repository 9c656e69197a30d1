#pragma once

#include <filesystem>

#include "sandbox/game/port.h"
#include "sandbox/game/world.h"
#include "sandbox/web/patch_server.h"
#include "sandbox/web/platform_server.h"

namespace farland {

struct SandboxOptions {
  // The packer's output, such as build/dev/content: the tables, the patch and the cipher key come from it.
  std::filesystem::path content;
  // 0 takes any free port.
  int gamePort = 0;
  int chatPort = 0;
  int patchPort = 0;
  int platformPort = 0;
  // The level of a new character.
  int16_t startLevel = 1;
};

// Loopback stand-ins for the servers; see docs/sandbox.md. The game and chat servers have no thread: they run inside
// Poll and Advance, so that a test may read and change their state between any two frames.
class Sandbox {
 public:
  static constexpr const char* kHost = "127.0.0.1";

  explicit Sandbox(const SandboxOptions& options);

  int GamePort() const { return _GamePort.Number(); }
  int ChatPort() const { return _ChatPort.Number(); }
  sandbox::World& World() { return _World; }
  sandbox::Script& Script() { return _World.script; }
  PatchServer& Patch() { return _Patch; }
  PlatformServer& Platform() { return _Platform; }
  // What leads a client here, whichever ports were taken: for Settings::Overlay.
  Json ClientSettings() const;

  // Accepts, reads, answers and writes whatever the sockets allow now. Never waits.
  void Poll();
  // Moves the servers' time: delayed requests fall due and the ticks run.
  void Advance(double seconds) { _World.Advance(seconds); }

 private:
  sandbox::World _World;
  sandbox::Port _GamePort;
  sandbox::Port _ChatPort;
  PatchServer _Patch;
  PlatformServer _Platform;
};

}  // namespace farland
