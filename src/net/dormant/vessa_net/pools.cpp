#include "net/dormant/vessa_net/pools.h"

namespace farland::VessaNet {
namespace {

std::unique_ptr<Packet> MakePacket() {
  auto packet = std::make_unique<Packet>();
  packet->Buffer.reserve(GlobalDefines::PACKET_BUFFER_SIZE);
  return packet;
}

}  // namespace

BufferManager::BufferManager(int slices, int bufferSize)
    : m_buffer(static_cast<size_t>(slices) * bufferSize), m_bufferSize(bufferSize) {
  while (slices-- > 0) m_freeIndexPool.push_back(slices * m_bufferSize);
}

BufferManager::Slice BufferManager::Take() {
  const std::scoped_lock lock(m_lock);
  if (m_freeIndexPool.empty()) return nullptr;
  const size_t offset = m_freeIndexPool.back();
  m_freeIndexPool.pop_back();
  return Slice(new std::span(&m_buffer[offset], m_bufferSize), [self = shared_from_this(), offset](auto* slice) {
    delete slice;
    const std::scoped_lock lock(self->m_lock);
    self->m_freeIndexPool.push_back(offset);
  });
}

PacketManager& PacketManager::Instance() {
  static PacketManager instance;
  return instance;
}

void PacketManager::Initialize() {
  const std::scoped_lock lock(m_lock);
  if (std::exchange(m_initialized, true)) return;
  std::generate_n(std::back_inserter(m_pool), GlobalDefines::PACKET_MANAGER_CAPACITY, MakePacket);
}

std::unique_ptr<Packet> PacketManager::Alloc() {
  const std::scoped_lock lock(m_lock);
  if (m_pool.empty()) return MakePacket();
  std::unique_ptr<Packet> packet = std::move(m_pool.back());
  m_pool.pop_back();
  return packet;
}

void PacketManager::Free(std::unique_ptr<Packet> packet) {
  packet->isPrepare = false;
  packet->Owner = nullptr;
  const std::scoped_lock lock(m_lock);
  m_pool.push_back(std::move(packet));
}

}  // namespace farland::VessaNet
