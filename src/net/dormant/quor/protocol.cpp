#include "net/dormant/quor/protocol.h"

#include "net/dormant/console.h"
#include "net/dormant/quor/message.h"
#include "support/log.h"
#include "support/utf16.h"

namespace farland::Quor {
namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<uint64_t, std::vector<ProtocolFactory>> m_NamedContainer;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void Protocol::WriteHeader(Packet& packet) const {
  const ProtocolFactory factory = factoryObject();
  packet.setValidPacketHeader();
  Write(packet, static_cast<int16_t>(factory.protocolIndex));
  Write(packet, m_nTag);
  Write(packet, factory.idl_hash);
}

uint32_t ProtocolBroker::PJWHash(std::string_view str) {
  uint32_t hash = 0;
  for (const char16_t unit : ToUtf16(str)) {
    hash = (hash << 4) + unit * 13u;  // The factor is part of the format.
    hash = (hash & 0x0FFFFFFF) ^ ((hash & 0xF0000000) >> 24);
  }
  return hash;
}

void ProtocolBroker::registProtocolFactory(const ProtocolFactory& factory) {
  const std::scoped_lock lock(TheRegistry().mutex);
  auto& factories = TheRegistry().m_NamedContainer[factory.idl_hash];
  if (std::ssize(factories) <= factory.protocolIndex) factories.push_back(factory);
}

std::optional<ProtocolFactory> ProtocolBroker::getProtocolFactory(int16_t nObjectIndex, uint64_t hash_value) {
  const std::scoped_lock lock(TheRegistry().mutex);
  const auto repository = TheRegistry().m_NamedContainer.find(hash_value);
  if (repository == TheRegistry().m_NamedContainer.end()) return std::nullopt;
  if (nObjectIndex >= 0 && nObjectIndex < std::ssize(repository->second)) return repository->second[nObjectIndex];
  ConsoleLine(fmt::format("{} has no message {}", repository->second.front().fileName, nObjectIndex));
  return std::nullopt;
}

ProtocolPtr ProtocolBroker::createProtocol(Packet& packet) {
  const auto index = ReadValue<int16_t>(packet);
  const auto tag = ReadValue<int64_t>(packet);
  const auto hash = ReadValue<uint64_t>(packet);
  const std::optional<ProtocolFactory> factory = getProtocolFactory(index, hash);
  if (!factory) return nullptr;

  ProtocolPtr message = factory->getProtocol();
  message->ReadPacket(packet);
  message->m_nTag = tag;
  if (packet.getReadRemindSize() == 0) return message;
  LogInfo("Packet RemainSize is => {}", packet.getReadRemindSize());
  LogError("Packet Error => ObjIndex[{}] nTag[{}] Hash[{}]", index, tag, hash);
  return nullptr;
}

}  // namespace farland::Quor
