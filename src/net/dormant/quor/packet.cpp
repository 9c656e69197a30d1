#include "net/dormant/quor/packet.h"

#include <lzf.h>

#include "net/dormant/console.h"
#include "net/dormant/little_endian.h"
#include "support/log.h"
#include "support/utf16.h"

namespace farland::Quor {
namespace {

constexpr std::string_view kStart = "\xFF\xFE\x01";
constexpr std::string_view kEnd = "\x01\xFE\xFF";
// Three bytes of LZF stand for at most 264.
constexpr int kMaxExpansion = 88;

struct Cipher {
  EncryptType mEncryptType = EncryptType::Encrypt_None;
  std::string XORKeys;
  bool mPauseEncrypt = false;
} cipher;

// Enciphers and deciphers alike.
void DoEncrypt(std::string& body) {
  if (cipher.mPauseEncrypt || cipher.mEncryptType == EncryptType::Encrypt_None) return;
  if (cipher.mEncryptType != EncryptType::Encrypt_XOR)
    throw PacketError(EnumName(cipher.mEncryptType) + " is not supported");
  if (cipher.XORKeys.empty()) throw PacketError("the cipher has no key");
  for (size_t i = 0; i < body.size(); ++i) body[i] ^= cipher.XORKeys[i % cipher.XORKeys.size()];
}

// Empty when it would not fit.
std::string Compress(std::string_view data) {
  std::string packed(data.size() + 1024, '\0');
  packed.resize(lzf_compress(data.data(), data.size(), packed.data(), packed.size()));
  return packed;
}

std::string Decompress(std::string_view packed, int dataSize) {
  std::string data(dataSize, '\0');
  const unsigned count = lzf_decompress(packed.data(), packed.size(), data.data(), data.size());
  if (count == data.size()) return data;
  LogInfo("decompress Failure size is different : decompress[{}] Data[{}]", count, dataSize);
  throw PacketError("a frame cannot be decompressed");
}

}  // namespace

void Packet::SetEncrypt(EncryptType eType, std::string szKey) {
  cipher.mEncryptType = eType;
  // The peers count the key's length in UTF-16 units, so only that many of its bytes take part.
  cipher.XORKeys = szKey.substr(0, Utf16Length(szKey));
}

void Packet::SetPauseEncrypt(bool bFlag) { cipher.mPauseEncrypt = bFlag; }

bool Packet::setValidPacket(bool bCompress) {
  _Frame.clear();
  if (_Data.empty()) {
    ConsoleLine("No Write PacketData... ");
    throw PacketError("an empty message has no frame");
  }
  std::string body = bCompress ? Compress(_Data) : _Data;
  if (body.empty() || body.size() > kMaxStoredBody) return false;
  DoEncrypt(body);
  const int32_t compressSize = bCompress ? static_cast<int32_t>(body.size()) : 0;
  _Frame = fmt::format("{}{}{}{}{}", kStart, ToLittleEndian(compressSize), ToLittleEndian(getDataSize()), body, kEnd);
  return true;
}

std::string_view Packet::readData(int size) {
  if (size < 0 || size > getReadRemindSize()) {
    LogError("error readdata In Packet::readData( readPos:{}) ", kHeadSize + readPosition);
    throw PacketError("error occured reading in buffer...");
  }
  return std::string_view(_Data).substr(std::exchange(readPosition, readPosition + size), size);
}

void Packet::Accept(std::string stored, bool compressed, int dataSize) {
  *this = {};
  DoEncrypt(stored);
  _Data = compressed ? Decompress(stored, dataSize) : std::move(stored);
}

void PacketBuffer::addBuffer(std::string_view bytes) {
  const std::scoped_lock lock(_Mutex);
  _Buffer += bytes;
}

bool PacketBuffer::EnableReadBuffer() const {
  const std::scoped_lock lock(_Mutex);
  return !_Buffer.empty();
}

void PacketBuffer::Init() {
  const std::scoped_lock lock(_Mutex);
  _Buffer.clear();
}

bool PacketBuffer::readPacket(Packet& packet) {
  const std::scoped_lock lock(_Mutex);
  SkipGarbage();
  if (_Buffer.size() < Packet::kHeadSize) return false;
  const auto compressSize = FromLittleEndian<int32_t>(_Buffer, 3);
  const auto dataSize = FromLittleEndian<int32_t>(_Buffer, 7);
  const int32_t stored = compressSize > 0 ? compressSize : dataSize;
  if (dataSize < 1 || stored > Packet::kMaxStoredBody || dataSize > stored * kMaxExpansion) {
    throw PacketError("a frame has impossible sizes");
  }
  const size_t length = Packet::kHeadSize + stored + Packet::kTailSize;
  if (_Buffer.size() < length) return false;

  const std::string frame = _Buffer.substr(0, length);
  _Buffer.erase(0, length);
  // A frame with a wrong end is dropped whole, and the frame behind it waits for the next call. The end's first byte
  // is not examined.
  if (!frame.ends_with(kEnd.substr(1))) return false;
  packet.Accept(frame.substr(Packet::kHeadSize, stored), compressSize > 0, dataSize);
  return true;
}

void PacketBuffer::SkipGarbage() {
  size_t start = std::min(_Buffer.find(kStart), _Buffer.size());
  if (start == _Buffer.size()) {
    // What stands at the very end may be the beginning of a start.
    start -= _Buffer.ends_with(kStart.substr(0, 2)) ? 2 : _Buffer.ends_with(kStart[0]);
  }
  _Buffer.erase(0, start);
}

}  // namespace farland::Quor
