#include "world/map/npc_interaction_manager.h"

#include "engine/scene/layout_registry.h"
#include "world/targeting/field_targets.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_COMPONENT(NPCInteractionManager);

void NPCInteractionManager::SetNPC(Ref<Unit2D> unit2D, Ref<UnitTitleUI> unitTitle) {
  if (!unit2D || !unitTitle) return;
  const bool isMainQuestNpc = unitTitle->IsShowMainQuestMark();
  // An NPC with a story or side quest to give or take opens its talk first; what else it offers (a shop) comes once
  // the talk is over.
  if (!isMainQuestNpc && unitTitle->IsShowSubQuestMark()) {
    unit2D->OnClickted(true);
    if (!unitTitle->IsShowNpcMark()) return;
  }
  if (const auto orders = FieldTargets::Orders())
    orders->NpcClick(unit2D->EntityType, unit2D->EntityId, isMainQuestNpc);
}

}  // namespace farland
