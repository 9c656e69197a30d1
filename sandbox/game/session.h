#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/transport/cipher.h"
#include "net/transport/frame.h"
#include "protocol/fields.h"
#include "protocol/packet_id.h"

namespace farland::sandbox {

struct Account;

enum class Server { Game, Chat };

// One client's connection to the game or the chat server.
class Session {
 public:
  Session(Server server, uint16_t peerPort, const Cipher& cipher)
      : server(server), peerPort(peerPort), _Cipher(cipher) {}

  // Only the acceptance or the refusal of a request carries a tag.
  template <MessageValue Value>
  void Send(const Value& message, int64_t tag = 0) {
    SendBody(PacketIdOf<typename Value::TableType>, tag, Packed(message).Bytes());
  }
  void SendBody(PacketID id, int64_t tag, std::span<const uint8_t> body);
  // As they are: no header and no cipher.
  void SendBytes(std::span<const uint8_t> bytes);
  // What was sent before still leaves.
  void Close() { _Closing = true; }
  bool IsClosing() const { return _Closing; }

  uint64_t BytesSent() const { return _BytesSent; }
  uint64_t BytesReceived() const { return _BytesReceived; }

  const Server server;
  const uint16_t peerPort;
  // Null until the client has logged in.
  Account* account = nullptr;

 private:
  friend class Port;

  const Cipher& _Cipher;
  FrameCutter _Cutter;
  std::vector<uint8_t> _Outbox;
  uint64_t _BytesSent = 0;
  uint64_t _BytesReceived = 0;
  bool _Closing = false;
};

}  // namespace farland::sandbox
