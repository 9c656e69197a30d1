#pragma once

#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "net/dormant/vessa_net/packet.h"

namespace farland::VessaNet {

// Cuts one block into the receive buffers of a server's connections. Safe from any thread.
class BufferManager : public std::enable_shared_from_this<BufferManager> {
 public:
  // It goes back to its manager when the last copy is dropped.
  using Slice = std::shared_ptr<const std::span<char>>;

  BufferManager(int slices, int bufferSize);
  // Null when none is left.
  Slice Take();

 private:
  std::vector<char> m_buffer;
  size_t m_bufferSize;
  std::mutex m_lock;
  std::vector<size_t> m_freeIndexPool;
};

// Packets for an application that wants to reuse them. Safe from any thread.
class PacketManager {
 public:
  static PacketManager& Instance();

  // Only the first call fills the pool.
  void Initialize();
  std::unique_ptr<Packet> Alloc();
  void Free(std::unique_ptr<Packet> packet);

 private:
  std::mutex m_lock;
  std::vector<std::unique_ptr<Packet>> m_pool;
  bool m_initialized = false;
};

}  // namespace farland::VessaNet
