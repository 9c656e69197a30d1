/*
 * Restores the selected character at scene start in a fixed order, publishing one fact before the
 * first step and one after the last so that listeners can act at both points.
 */
#include "field/character_arrival.h"

#include "data/state/character_info.h"
#include "data/state/skill_manager.h"
#include "data/state/user_info.h"
#include "engine/scene/layout.h"
#include "field/buff_manager.h"
#include "foundation/facts.h"

namespace farland {

void CharacterArrival::OnStart() {
  const auto character = CharacterInfo::Instance();
  if (!character) return;
  Publish(CharacterArriving{});
  character->RefreshInventory();
  character->TakeSelectedCharacter();
  const UserInfo& user = *UserInfo::Instance();
  // An absent manager only skips its own list; CharacterArrived is still published.
  if (const auto buffs = BuffManager::Instance()) {
    for (const auto& buff : user.BuffList) buffs->Create(buff);
  }
  if (const auto skills = SkillManager::Instance()) {
    for (const SkillTempInfo& skill : user.SkillTempList) skills->Create(skill.SkillIndex, skill.RemainSec);
  }
  Publish(CharacterArrived{});
}

FARLAND_COMPONENT(CharacterArrival);

}  // namespace farland
