/*
 * Fills the cells of the party dungeon tab and hands their clicks to matching. Opening the panel
 * shows a cell for each group of the map; SettingView stores the group, and from then on a
 * one-second timer rewrites the opening hours while the cell is active. The hours never disable
 * the button here: only an active _LockDungeon does.
 */
#include "ui/features/dungeon/view/special_dungeon_party_ui.h"

#include <ranges>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/stage_dungeon_table.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "rules/item_texts.h"
#include "rules/server_clock.h"
#include "ui/features/dungeon/state/special_dungeon_helper.h"
#include "ui/features/dungeon/view/special_dungeon_views.h"
#include "ui/features/dungeon/view/team_match_ui.h"

namespace farland {

FARLAND_COMPONENT(SpecialDungeonPartySlot);
FARLAND_COMPONENT(SpecialDungeonPartyUI);

SpecialDungeonPartySlot::SpecialDungeonPartySlot()
    : _OpenTimeText(this, "OpenTimeText"),
      _TitleText(this, "TitleText"),
      _DungeonImage(this, "DungeonImage"),
      _LockBG(this, "LockBG"),
      _LockDungeon(this, "LockDungeon"),
      _EnterBtn(this, "EnterBtn", &SpecialDungeonPartySlot::OnClick_EnterBtn) {}

void SpecialDungeonPartySlot::OnStart() {
  Every(this, 1, [this] {
    if (Object().ActiveSelf()) UpdateTime();
  });
}

void SpecialDungeonPartySlot::SettingView(const TBL::FLM_StageDungeon::DungeonGroup* group) {
  const TBL::FLM_StageDungeon::DungeonGroup& dungeonGroup = *group;
  _dungeonGroup = group;
  _TitleText->SetText(ToLocales(dungeonGroup.NameLocale));
  // Without a usable image name the cell keeps the picture it had.
  if (FLM_Extentions::IsValidTableString(dungeonGroup.GroupImage) && !dungeonGroup.GroupImage.empty()) {
    VessaAddressableManager::SetImageSprite(_DungeonImage, "atlas_specialdungeon", dungeonGroup.GroupImage);
  }
  // UpdateTime reads this flag, so it has to be set first.
  _allDayOpen = dungeonGroup.IsAllDayOpen;
  UpdateTime();
}

void SpecialDungeonPartySlot::UpdateTime() {
  // The timer can tick before SettingView has given the cell a group.
  if (!_dungeonGroup) return;
  SetEnterBtn(true);
  _OpenTimeText->SetText(_allDayOpen ? ToLocales("StageDungeon_UI_001")
                                     : SpecialDungeonHelper::PartyOpenTime(*_dungeonGroup, Helpers::GetNowLocalTime()));
}

void SpecialDungeonPartySlot::SetEnterBtn(bool value) {
  _EnterBtn->SetInteractable(value && !_LockDungeon->ActiveSelf());
  SpecialDungeonViews::SetPeriodColor(*_OpenTimeText, value, _LockDungeon->ActiveSelf());
  // Read back from the button, so the cover shows for a locked cell even when value is true.
  _LockBG->SetActive(!_EnterBtn->Interactable());
}

void SpecialDungeonPartySlot::OnClick_EnterBtn() {
  // Without a match manager the click does nothing.
  if (const auto matching = MatchManager::Instance()) matching->EnterMatching(MatchType::TEAM);
}

SpecialDungeonPartyUI::SpecialDungeonPartyUI() = default;

void SpecialDungeonPartyUI::Open(const DungeonGroupMap& groups) {
  SetActive(true);
  specialDungeonPartySlotDic.Show(groups | std::views::values);
}

}  // namespace farland
