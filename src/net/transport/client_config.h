#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "net/transport/cipher.h"

namespace farland {

struct ClientConfig {
  std::string ServerIP;  // numeric
  int ServerPort = 0;
  int ReceiveBufferSize = 10240;
  // Milliseconds. Unless both are set there are no pings, and no limit on the time that connecting takes.
  int PingInterval = 0;
  int PingTimeout = 0;
  // For the owner: how often a dropped session may be taken up again.
  int TryReconnectCnt = 0;
  Cipher BodyCipher;
  // Times the pings, from the socket's thread. It is not the game's clock: pings go on while no frames run.
  std::function<std::chrono::milliseconds()> Now = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
  };
};

}  // namespace farland
