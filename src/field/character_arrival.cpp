#include "field/character_arrival.h"

#include "data/state/character_info.h"
#include "data/state/user_info.h"
#include "engine/scene/layout.h"
#include "field/buff_manager.h"
#include "field/skill_manager.h"
#include "ui/features/items/view/item_touches.h"
#include "ui/features/items/view/quick_slot_controller.h"

namespace farland {

void CharacterArrival::OnStart() {
  const auto character = CharacterInfo::Instance();
  if (!character) return;
  if (const auto touches = ItemTouches::Instance()) touches->ConnectItemWindows();
  character->RefreshInventory();
  character->TakeSelectedCharacter();
  const UserInfo& user = *UserInfo::Instance();
  if (const auto buffs = BuffManager::Instance()) {
    for (const auto& buff : user.BuffList) buffs->Create(buff);
  }
  if (const auto skills = SkillManager::Instance()) {
    for (const SkillTempInfo& skill : user.SkillTempList) skills->Create(skill.SkillIndex, skill.RemainSec);
  }
  if (const auto bar = QuickSlotController::Instance()) {
    for (const QuickSlotDataInfo& slot : user.QuickSlotList) {
      bar->AddQuickSlot(slot.SlotIndex, slot.SlotType, slot.QuickIndex, slot.ItemIndex, slot.IsAuto == 1);
    }
  }
}

FARLAND_COMPONENT(CharacterArrival);

}  // namespace farland
