#pragma once

#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "support/enum_names.h"

namespace farland::Quor {

class PacketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Encrypt_AES128 is refused: it would change the body's length, which the frame cannot express.
FARLAND_ENUM(EncryptType, int32_t, Encrypt_None, Encrypt_XOR, Encrypt_AES128);

// One message in one frame:
//   FF FE 01 | compressed size or 0 (int32) | data size (int32) | body, maybe LZF, maybe enciphered | 01 FE FF
class Packet {
 public:
  static constexpr int nMaxBufferSize = 8192;
  static constexpr int kHeadSize = 11;
  static constexpr int kTailSize = 3;
  static constexpr int kMaxStoredBody = nMaxBufferSize - 100 - kHeadSize;

  // For the whole process; set before any traffic.
  static void SetEncrypt(EncryptType eType, std::string szKey);
  static void SetPauseEncrypt(bool bFlag);

  // Writing: begin, write the message, finish, then send the frame.
  void setValidPacketHeader() { *this = {}; }
  void writeData(std::string_view bytes) { _Data += bytes; }
  // False for a body that is too long. Throws PacketError for an empty one, and when the cipher cannot work.
  [[nodiscard]] bool setValidPacket(bool bCompress);
  const std::string& getPacketBuffer() const { return _Frame; }
  int getPacketSize() const { return static_cast<int>(_Frame.size()); }

  // Reading. Past the end it logs and throws PacketError.
  std::string_view readData(int size);
  int getDataSize() const { return static_cast<int>(_Data.size()); }
  int getReadRemindSize() const { return getDataSize() - readPosition; }
  bool isReadPosition() const { return readPosition == 0; }

 private:
  friend class PacketBuffer;

  void Accept(std::string stored, bool compressed, int dataSize);

  std::string _Data;  // the message, plain
  std::string _Frame;
  int readPosition = 0;
};

// Collects a stream's bytes on one thread and gives its frames to another.
class PacketBuffer {
 public:
  void addBuffer(std::string_view bytes);
  bool EnableReadBuffer() const;
  // False when no whole frame has come yet. Garbage, and frames with a wrong end, are skipped. Throws PacketError for
  // sizes that no sender makes and for a body that cannot be decoded; the stream is then past saving.
  bool readPacket(Packet& packet);
  void Init();

 private:
  void SkipGarbage();

  mutable std::mutex _Mutex;
  std::string _Buffer;
};

}  // namespace farland::Quor
