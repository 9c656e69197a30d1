#pragma once

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "engine/navigation/path_finder.h"
#include "sandbox/field/actor.h"
#include "sandbox/game/world.h"

namespace farland::sandbox {

// An item on the ground.
struct Drop {
  int32_t id = 0;
  int32_t itemIndex = 0;
  int32_t count = 1;
  glm::vec3 position{};
  int32_t ownerSeq = 0;  // 0 once anyone may take it.
  double droppedAt = 0;
};

// One map with all that is on it. Every player there sees the whole of it, and it stands still while nobody is there.
// A solo map is private and holds only its player and the loot: the client simulates the rest.
class Field {
 public:
  Field(World& world, int32_t stageIndex);

  bool IsSolo() const;
  // Safe zones forbid fights, and only some zones make death cost anything.
  const TBL::FLM_System::Zone& ZoneAt(glm::vec3 position) const;

  // By entity id; null when it is not here.
  Actor* Find(int32_t id);
  Drop* FindDrop(int32_t id);
  std::vector<Actor*> Actors();

  Actor& Spawn(const Post& post);
  void Add(Actor& player);
  void Remove(Actor& player);
  void Tick();

  template <MessageValue Value>
  void Broadcast(const Value& message) const {
    for (const Actor* player : players) player->Tell(message);
  }

  World& world;
  const TBL::FLM_Stage::Stage& stage;
  std::shared_ptr<const GridGraph> graph;
  PathFinder pathFinder;
  std::vector<Post> posts;

  std::vector<Actor*> players;
  std::list<Actor> npcs;
  std::list<Drop> drops;
  // The posts of dead monsters, by the time of their return.
  std::multimap<double, Post> respawns;

 private:
  void Act(Actor& actor);
};

// The character as it stands in the field. It lives as long as the character.
Actor& ActorOf(World& world, Character& character);
// The field of the character's map, whether or not it has entered.
Field& FieldOf(World& world, Character& character);
// Refuses the request when its sender has not entered a field.
Actor& PlayerInField(const Call& call);
void LeaveField(World& world, Character& character);

// Far above the ids that the client's solo simulation gives its own monsters.
int32_t NewEntityId(World& world);
// Both ends included.
int32_t Roll(World& world, int32_t low, int32_t high);

}  // namespace farland::sandbox
