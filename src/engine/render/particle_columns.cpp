/*
 * Keeps particles in one block from the pool: the looks first, then the velocities, then the turns
 * if there are any. Where a column starts depends on the capacity, so growing, or adding the
 * turns, takes a fresh block and copies the columns across in Move. `_Capacity` and `_Turning`
 * must match the block held, as they give both the offsets and the size handed back.
 */
#include "engine/render/particle_columns.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/scene/block_pool.h"
#include "engine/scene/scene_object.h"

namespace farland {
namespace {

constexpr std::align_val_t kLineAlignment{kCacheLine};
constexpr size_t kFewest = 4;

}  // namespace

size_t ParticleColumns::BlockSize(size_t capacity, bool turning) {
  return capacity * (sizeof(Look) + sizeof(Vec3) + (turning ? sizeof(Turn) : 0));
}

void ParticleColumns::Reserve(size_t count) {
  if (count > _Capacity) Move(count, _Turning);
}

void ParticleColumns::Add(const Look& look, Vec3 velocity, Turn turn) {
  const bool turns = turn.angle != 0 || turn.spin != 0;
  // From nothing the capacity goes 4, 8, 16. A first turning particle that still finds room keeps
  // the capacity and only adds the column.
  if (_Size == _Capacity || (turns && !_Turning)) {
    Move(_Size < _Capacity ? _Capacity : std::max<size_t>(kFewest, 2 * _Capacity), _Turning || turns);
  }
  LookColumn()[_Size] = look;
  VelocityColumn()[_Size] = velocity;
  if (_Turning) TurnColumn()[_Size] = turn;
  ++_Size;
}

void ParticleColumns::MoveBack(size_t from, size_t to) {
  LookColumn()[to] = LookColumn()[from];
  VelocityColumn()[to] = VelocityColumn()[from];
  if (_Turning) TurnColumn()[to] = TurnColumn()[from];
}

void ParticleColumns::Move(size_t capacity, bool turning) {
  auto* block = static_cast<std::byte*>(BlockPool::Take(BlockSize(capacity, turning), kLineAlignment));
  auto* looks = reinterpret_cast<Look*>(block);
  auto* velocities = reinterpret_cast<Vec3*>(block + capacity * sizeof(Look));
  auto* turns = reinterpret_cast<Turn*>(block + capacity * (sizeof(Look) + sizeof(Vec3)));
  if (_Size > 0) {
    std::memcpy(looks, LookColumn(), _Size * sizeof(Look));
    std::memcpy(velocities, VelocityColumn(), _Size * sizeof(Vec3));
  }
  // Those that came before the first turning one never turned.
  if (turning && _Turning) std::memcpy(turns, TurnColumn(), _Size * sizeof(Turn));
  // Only the particles there are need a default; Add writes the turn of each later one.
  if (turning && !_Turning) std::fill_n(turns, _Size, Turn{});
  // Comes before the fields change, since Free works out the old block's size from them.
  Free();
  _Block = block;
  _Capacity = static_cast<uint32_t>(capacity);
  _Turning = turning;
}

void ParticleColumns::Free() {
  if (_Block) BlockPool::Give(_Block, BlockSize(_Capacity, _Turning), kLineAlignment);
  _Block = nullptr;
}

}  // namespace farland
