#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/scene/geometry.h"

namespace farland {

// The particles of one emitter, column by column in one block of whole cache lines: drawing reads only the looks,
// a frame's motion the velocities as well, and the turns take room only once some particle spins.
class ParticleColumns {
 public:
  struct Look {
    Vec3 position;
    float age, lifetime, size;
  };
  struct Turn {
    float angle = 0, spin = 0;
  };

  ParticleColumns() = default;
  ParticleColumns(const ParticleColumns&) = delete;
  ParticleColumns& operator=(const ParticleColumns&) = delete;
  ~ParticleColumns() { Free(); }

  size_t Size() const { return _Size; }
  bool Empty() const { return _Size == 0; }
  size_t Capacity() const { return _Capacity; }

  std::span<Look> Looks() { return {LookColumn(), _Size}; }
  std::span<const Look> Looks() const { return {LookColumn(), _Size}; }
  std::span<Vec3> Velocities() { return {VelocityColumn(), _Size}; }
  // Empty while no particle has spun; every angle is 0 then.
  std::span<Turn> Turns() { return {_Turning ? TurnColumn() : nullptr, _Turning ? _Size : 0}; }
  std::span<const Turn> Turns() const { return {_Turning ? TurnColumn() : nullptr, _Turning ? _Size : 0}; }

  // Makes room for `count` in all, so that adding up to it takes no new block.
  void Reserve(size_t count);
  void Add(const Look& look, Vec3 velocity, Turn turn);
  // Puts the particle at `from` in place of the one at `to`, which comes before it.
  void MoveBack(size_t from, size_t to);
  // Drops the particles from `size` on.
  void Truncate(size_t size) { _Size = static_cast<uint32_t>(std::min<size_t>(size, _Size)); }
  // Keeps the block for the next ones.
  void Clear() { _Size = 0; }

 private:
  static size_t BlockSize(size_t capacity, bool turning);
  void Move(size_t capacity, bool turning);
  void Free();

  Look* LookColumn() const { return reinterpret_cast<Look*>(_Block); }
  Vec3* VelocityColumn() const { return reinterpret_cast<Vec3*>(_Block + _Capacity * sizeof(Look)); }
  Turn* TurnColumn() const { return reinterpret_cast<Turn*>(_Block + _Capacity * (sizeof(Look) + sizeof(Vec3))); }

  std::byte* _Block = nullptr;
  uint32_t _Size = 0;
  uint32_t _Capacity = 0;
  bool _Turning = false;
};

}  // namespace farland
