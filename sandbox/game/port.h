#pragma once

#include <memory>

#include "sandbox/game/session.h"

namespace farland::sandbox {

class World;

// A listening loopback socket and its connections. It moves bytes between them and the world's sessions.
class Port {
 public:
  Port(World& world, Server server, int number);
  ~Port();

  int Number() const;
  // Accepts new clients and hands every whole frame to the world.
  void Read();
  // Writes what the system takes, and ends the sessions that are closing.
  void Write();

 private:
  struct Sockets;
  struct Link;

  void Accept();
  void Read(Link& link);
  void Write(Link& link);

  World& _World;
  const Server _Server;
  std::unique_ptr<Sockets> _Sockets;
};

}  // namespace farland::sandbox
