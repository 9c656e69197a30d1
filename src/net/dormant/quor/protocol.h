#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/dormant/little_endian.h"
#include "net/dormant/quor/packet.h"

namespace farland::Quor {

class Protocol;
using ProtocolPtr = std::shared_ptr<Protocol>;

struct ProtocolFactory {
  int32_t protocolIndex = 0;
  std::string_view fileName;  // the repository
  uint64_t idl_hash = 0;
  ProtocolPtr (*getProtocol)() = nullptr;
};

// A message. On the wire its header (index, tag, repository hash) is followed by its fields.
class Protocol {
 public:
  // Hears each field's name, and a pointer to it (a std::string* for a text).
  using FieldVisitor = std::function<void(std::string_view name, const std::any& field)>;

  virtual ~Protocol() = default;

  virtual std::string_view repository_id() const = 0;
  virtual ProtocolFactory factoryObject() const = 0;
  // Resets the fields, but not the tag.
  virtual void Init() = 0;
  virtual void VisitFields(const FieldVisitor& visitor) = 0;
  // Starts a frame, and writes header and fields.
  virtual void WritePacket(Packet& packet) const = 0;
  // The fields alone: the broker has read the header.
  virtual void ReadPacket(Packet& packet) = 0;

  int64_t m_nTag = 0;  // pairs an answer with its request

 protected:
  void WriteHeader(Packet& packet) const;
};

// Knows every registered message by repository and index. Safe from any thread.
class ProtocolBroker {
 public:
  static uint32_t PJWHash(std::string_view str);
  // A repository's factories are looked up by position, so they register in the order of their indexes.
  static void registProtocolFactory(const ProtocolFactory& factory);
  static std::optional<ProtocolFactory> getProtocolFactory(int16_t nObjectIndex, uint64_t hash_value);
  // Null for an unknown message, and for one with bytes left over. Throws PacketError when it is cut short.
  static ProtocolPtr createProtocol(Packet& packet);
  // A new one of the same type, not a copy.
  static ProtocolPtr createProtocol(const Protocol& protocol) { return protocol.factoryObject().getProtocol(); }
};

}  // namespace farland::Quor
