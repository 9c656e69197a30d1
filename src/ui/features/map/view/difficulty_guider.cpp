/*
 * Rates stages by comparing the character's combat power with the power recommended for its class,
 * and turns ratings into colours. Ratings are stored by stage and do not follow later changes in
 * power, so Calculate must run again before GetDifficulty can return a fresh one.
 */
#include "ui/features/map/view/difficulty_guider.h"

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout_registry.h"
#include "ui/features/map/view/map_ui.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

Difficulty Rate(bool isArmed, float power, float recommended) {
  constexpr float kWithinReach = 1.3f;
  // Comes first, so an unarmed character finds even a stage that recommends 0 hard.
  if (!isArmed || power == 0) return Difficulty::HARD;
  if (recommended == 0 || power >= recommended) return Difficulty::EASY;
  // NORMAL reaches up to 1.3 times the character's power: at 1000, a recommended 1200 is NORMAL
  // and 1400 is HARD.
  return recommended <= power * kWithinReach ? Difficulty::NORMAL : Difficulty::HARD;
}

}  // namespace

FARLAND_COMPONENT(DifficultyGuider);

// An early return leaves the stage's previous rating in place.
void DifficultyGuider::Calculate(uint32_t stageIndex) {
  const Ref<Unit2D> player = EntityManager::MyUnit();
  if (!player) return;
  const auto playerClass = TableManager::GetDefaultClassStat(UserInfo::Instance()->SelectCharType);
  if (!playerClass) return;
  const auto recommended = TableManager::GetRecommendStage(stageIndex, playerClass->ClassType);
  if (!recommended) return;
  const int32_t power = CharacterInfo::Instance()->CharInfo.CharPower.Get();
  difficultyDic[stageIndex] =
      Rate(player->WeaponIndex >= 1, static_cast<float>(power), static_cast<float>(recommended->RecommendCombatPower));
}

Difficulty DifficultyGuider::GetDifficulty(uint32_t stageIndex) const {
  const auto found = difficultyDic.find(stageIndex);
  return found == difficultyDic.end() ? Difficulty::NONE : found->second;
}

Color DifficultyColor(Difficulty difficulty) {
  // Indexed by the enum's value, so the order must match Difficulty: NORMAL is 2 and picks the
  // third colour.
  constexpr Color kColors[] = {kWhite, Color::Hex(0x00FF00), Color::Hex(0xFFEB04), Color::Hex(0xFF0000)};
  return kColors[static_cast<size_t>(difficulty)];
}

void DifficultyGuider::Refresh() {
  if (const auto map = MapUI::Instance()) map->UpdateWorldMapDifficulty();
}

}  // namespace farland
