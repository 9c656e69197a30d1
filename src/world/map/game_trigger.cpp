/*
 * Turns the contacts of a box collider into a trigger that knows whether the player's unit is
 * inside. Configure must read the range and offset before OnCreate sizes the box from them; the
 * contact handlers then call virtual methods, which a kind of trigger can override.
 * QuestCompleteTrigger uses the entry to pick a quest and publish that its trigger was reached.
 */
#include "world/map/game_trigger.h"

#include "data/state/quest_progress.h"
#include "engine/physics/collider.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "rules/scene_layers.h"
#include "world/map/map_facts.h"
#include "world/targeting/field_targets.h"

namespace farland {

FARLAND_KEPT_COMPONENT(GameTrigger, "the base of the map's triggers, placed through its kinds");
FARLAND_COMPONENT(QuestCompleteTrigger);

bool GameTrigger::IsPlayerLayer(int layer) { return layer == LayerNumber(SceneLayer::PlayerCollisionCheck); }

void GameTrigger::Configure(LayoutReader& layout) {
  layout.Read("index", triggerIndex);
  layout.Read("type", triggerType);
  layout.Read("range", Range);
  layout.Read("offset", Center);
}

void GameTrigger::OnCreate() {
  const Ref<BoxCollider> box = Object().Get<BoxCollider>();
  // Without a collider nothing reports contacts, and the trigger runs only when ExecuteTrigger is
  // called directly.
  if (!box) return;
  box->SetCenter({Center.x, 0, Center.y});
  box->SetSize({Range.x, 0, Range.y});

  // A unit that goes back to its pool may be on another layer by the time its contact ends.
  box->ContactBegan.Subscribe(this, [this](const Ref<Collider>& other) {
    const bool isPlayer = IsPlayerLayer(other->Object().Layer());
    // The collider is remembered at entry, and leaving is recognised by comparing with it instead
    // of reading the layer again.
    if (isPlayer) _Player = other;
    OnContactBegan(isPlayer);
  });
  box->ContactEnded.Subscribe(this, [this](const Ref<Collider>& other) { OnContactEnded(other == _Player); });
}

void GameTrigger::OnContactBegan(bool isPlayer) {
  if (isPlayer) IsTrigger = true;
}

void GameTrigger::OnContactEnded(bool isPlayer) {
  if (isPlayer) IsTrigger = false;
}

void QuestCompleteTrigger::Configure(LayoutReader& layout) {
  GameTrigger::Configure(layout);
  layout.Read("quests", questGroups);
  layout.Read("event", eventIndex);
  IsQuestComplete = QuestCondition::ReadAll(layout);
}

void QuestCompleteTrigger::OnContactBegan(bool isPlayer) {
  if (!isPlayer) return;
  IsTrigger = true;
  ExecuteTrigger();
}

void QuestCompleteTrigger::ExecuteTrigger() {
  if (!QuestCondition::AllHold(IsQuestComplete)) return;
  // The order of the list decides: with quests 4, 7 and 9, of which 7 and 9 run, only 7 is
  // published. Without kept progress no quest counts as running, and nothing is sent.
  const auto open = std::ranges::find_if(questGroups, [](int32_t index) {
    const QuestProgress* quests = QuestProgress::Kept();
    return quests && quests->IsQuestRun(index);
  });
  if (open == questGroups.end()) return;

  Publish(QuestTriggerReached{.questIndex = *open, .triggerIndex = triggerIndex, .eventIndex = eventIndex});
  if (const auto orders = FieldTargets::Orders()) orders->StopMoving();
}

}  // namespace farland
