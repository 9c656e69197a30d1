#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace farland {

// An NPC as a designer describes it in a data file: its number, respawn time and neutrality.
class Npc : public std::enable_shared_from_this<Npc> {
 public:
  virtual ~Npc() = default;

  int32_t Number() const { return _npcNumber; }
  void Number(int32_t number) { _npcNumber = number; }
  int32_t RespawnTime() const { return _respawnTime; }
  void RespawnTime(int32_t seconds) { _respawnTime = seconds; }
  bool Neutral() const { return _neutral; }
  void Neutral(bool neutral) { _neutral = neutral; }

  // The NPC itself: descriptions are shared, never copied.
  virtual std::shared_ptr<Npc> GetCopy() { return shared_from_this(); }

 private:
  int32_t _npcNumber = 0;
  int32_t _respawnTime = 0;
  bool _neutral = false;
};

// NPC descriptions looked up by number; the first of a number wins.
class NpcDatabase {
 public:
  std::shared_ptr<Npc> GetNpcReference(int32_t number) const;
  std::shared_ptr<Npc> GetNpc(int32_t number) const { return GetNpcReference(number); }
  std::shared_ptr<Npc> GetNpcCopy(int32_t number) const;

  std::vector<std::shared_ptr<Npc>> npcs;
};

}  // namespace farland
