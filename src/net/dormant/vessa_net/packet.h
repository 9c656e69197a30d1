#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace farland::VessaNet {

namespace GlobalDefines {

inline constexpr int CLIENT_BUFFER_SIZE = 4096;
inline constexpr int PACKET_BUFFER_SIZE = 4096;  // also the largest frame
inline constexpr int PACKET_MANAGER_CAPACITY = 1024;
inline constexpr int HEARTBEAT_SEND_INTERVAL_SEC = 10;
inline constexpr int MAX_CONNECTIONS = 1024;

// A connection handles these itself, except the last.
inline constexpr int16_t SYS_CLOSE_REQ = 0;
inline constexpr int16_t SYS_CLOSE_ACK = -1;
inline constexpr int16_t SYS_START_HEARTBEAT = -2;
inline constexpr int16_t SYS_UPDATE_HEARTBEAT = -3;
inline constexpr int16_t SYS_REGISTER_UDP = -4;

}  // namespace GlobalDefines

class UserToken;

// One frame: its whole length as an int32, the message id as an int16, then whatever was pushed. Pushing past the
// largest frame, or popping past the end, throws std::out_of_range.
class Packet {
 public:
  static constexpr int HEADERSIZE = 4;

  Packet() = default;
  // A received frame. Its reader takes PopProtocolID first, and then the body.
  Packet(std::shared_ptr<UserToken> owner, std::string frame);

  template <class Id>
    requires(sizeof(Id) == 2)
  static Packet Create(Id id) {
    Packet packet;
    packet.SetProtocolID(static_cast<int16_t>(id));
    return packet;
  }

  // Starts the frame anew.
  void SetProtocolID(int16_t id);
  void Push(int16_t value);
  // Takes two bytes, of which PopByte reads one: it has to be the body's last value.
  void Push(uint8_t value) { Push(static_cast<int16_t>(value)); }
  void Push(std::string_view bytes);
  // Writes the length, the first time only.
  void PrepareToSend();
  std::string_view Written() const { return std::string_view(Buffer).substr(0, Position); }

  int16_t PopInt16();
  uint8_t PopByte();
  int16_t PopProtocolID() { return PopInt16(); }

  int16_t ProtocolID = 0;
  int16_t PacketSize = 0;  // 0 unless it was received
  int Position = 0;
  std::string Buffer;
  std::shared_ptr<UserToken> Owner;

 private:
  friend class PacketManager;

  bool isPrepare = false;
};

// Cuts one connection's bytes into frames.
class MessageResolver {
 public:
  using DelegateMessageCallback = std::function<void(Packet)>;

  // False after a length that no frame can have: the stream is out of step for good.
  [[nodiscard]] bool OnReceive(const std::shared_ptr<UserToken>& owner, std::span<const char> bytes,
                               const DelegateMessageCallback& callback);
  void ClearBuffer() { message_buffer.clear(); }

 private:
  // Moves bytes over until the frame so far has `size`; false when they ran out first.
  bool ReadUntil(std::span<const char>& bytes, size_t size);

  std::string message_buffer;
};

}  // namespace farland::VessaNet
