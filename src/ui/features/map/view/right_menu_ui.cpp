#include "ui/features/map/view/right_menu_ui.h"

#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/layout_registry.h"
#include "field/action_button.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "field/search_ui.h"
#include "foundation/facts.h"
#include "platform/back_button_manager.h"
#include "ui/features/map/view/mini_map_ui.h"
#include "ui/features/options/view/option_ui.h"
#include "ui/framework/tutorial_event.h"

namespace farland {

FARLAND_COMPONENT(RightMenuUI);

void RightMenuUI::OnCreate() {
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  Hear<FieldSearched>(this, [this] { ChangeSearchTab(); });
  Hear<TutorialAsked>(this, [this](const TutorialAsked& asked) {
    if (asked.ask == TutorialAsk::ShowMiniMap) OnMiniMapToggle();
  });
}

void RightMenuUI::OnStart() {
  _MiniMapToggle->SetOn(true);
  // A map starts with its minimap, not with the emptied list of the last search.
  Hear<MapStartBegun>(this, [this] { OnMiniMapToggle(); });
  // The player's own death, too.
  Hear<FieldUnitDied>(this, [this](const FieldUnitDied& died) {
    if (died.Mine) OnMiniMapToggle();
  });
}

void RightMenuUI::SetActiveMiniMapToggle(bool value) {
  _MinimapOn->SetActive(value);
  _MinimapOff->SetActive(!value);
}

bool RightMenuUI::GetSearchToggleIsOn() const { return _SearchToggle->IsOn(); }

void RightMenuUI::OnMiniMapToggle() {
  _MiniMapToggle->SetOn(true);
  OnValueChanged_MiniMapToggle(true);
  OnValueChanged_SearchToggle(false);
}

void RightMenuUI::ChangeSearchTab() { _SearchToggle->SetOn(true); }

// A tap on the map button hides the minimap and the next shows it again. A minimap folded by its own button already
// looks off, so the tap that would switch it off unfolds it instead; the images always tell what is shown.
void RightMenuUI::OnValueChanged_MiniMapToggle(bool isOn) {
  const auto miniMap = MiniMapUI::Instance();
  if (!isOn && miniMap && miniMap->IsHideMiniMap() && !miniMap->IsLocked() && !_SearchToggle->IsOn()) {
    return _MiniMapToggle->SetOn(true);
  }
  if (miniMap) miniMap->ActiveMiniMap(isOn);
  SetActiveMiniMapToggle(isOn && !(miniMap && miniMap->IsHideMiniMap()));
}

void RightMenuUI::OnValueChanged_SearchToggle(bool isOn) {
  if (const auto search = SearchUI::Instance()) search->OnUI(isOn);
  if (isOn) {
    BackButtonManager::Instance()->Add(this, &RightMenuUI::OnMiniMapToggle);
  } else {
    BackButtonManager::Instance()->Remove(this);
    if (!_MiniMapToggle->IsOn()) _MiniMapToggle->SetOn(true);
  }
}

void RightMenuUI::OnClick_BtnSearchOption() {
  if (const auto options = OptionUI::Instance()) options->OpenSearchOption();
}

}  // namespace farland
