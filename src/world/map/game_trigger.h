#pragma once

#include <string>
#include <vector>

#include "data/tables/table_enums.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "world/map/quest_condition.h"

namespace farland {

class Collider;

// A box on the ground that reacts to the player's own unit. It sizes the BoxCollider of its object.
// Attributes: `index`, `type`, and `range` and `offset`, both as "x z".
class GameTrigger : public Component {
 public:
  static bool IsPlayerLayer(int layer);

  // Also what a tap on the trigger's icon does.
  virtual void ExecuteTrigger() {}

  void Configure(LayoutReader& layout) override;

  int32_t triggerIndex = 0;
  TBL::TriggerType triggerType{};
  Vec2 Range{0};
  Vec2 Center{0};
  Subject<> onDestroy;
  bool IsTrigger = false;  // The player's unit is inside.

 protected:
  void OnCreate() override;
  void OnDestroy() override { onDestroy.Emit(); }

  virtual void OnContactBegan(bool isPlayer);
  virtual void OnContactEnded(bool isPlayer);

 private:
  Ref<Collider> _Player;
};

// Completes the first of its quests that the player is still on.
// Attributes: `quests`, `event` (a story sequence to run then), and Condition records.
class QuestCompleteTrigger : public GameTrigger {
 public:
  void ExecuteTrigger() override;
  void Configure(LayoutReader& layout) override;

  std::vector<int32_t> questGroups;
  std::vector<QuestCondition> IsQuestComplete;
  int32_t eventIndex = 0;

 private:
  void OnContactBegan(bool isPlayer) override;
  void OnContactEnded(bool) override { IsTrigger = false; }
};

// A trigger as a map editor keeps it.
struct TriggerData {
  Vec3 Scale() const { return {xRange, 1, zRange}; }
  Vec3 WorldPosition() const { return {x + xCenter, 0, z + zCenter}; }

  std::string parentTriggerName;
  TBL::TriggerType triggerType{};
  float xRange = 0, zRange = 0, xCenter = 0, zCenter = 0, x = 0, z = 0;
  int32_t triggerIndex = 0, teleportIndex = 0;
  std::vector<int32_t> completeQuestList;
};

}  // namespace farland
