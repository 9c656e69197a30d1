/*
 * Turns one row of the menu button table into a button and decides what a tap on it does.
 * SettingTopMenuBtn has to come first, since the other steps read the row that it stores.
 * UpdateView can then be repeated whenever the level, the quests or the offers change.
 */
#include "ui/framework/top_menu_btn_view.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/tables/groups/quest_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/scene/layout.h"
#include "rules/object_chores.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

constexpr Color kDisableColor = Color::Bytes(140, 140, 140);

int32_t QuestIndexOf(const std::string& text) { return ParseNumber<int32_t>(text).value_or(0); }

}  // namespace

FARLAND_COMPONENT(TopMenuBtnView);

// Any child counts as the effect, so hiding and showing again reuses it instead of stacking a
// second one.
void ShowHeldEffect(SceneObject& holder, const char* effectName, bool shown) {
  holder.SetActive(shown);
  if (shown && holder.ChildCount() == 0) Helpers::CreateEffect(effectName, holder, nullptr, Vec3(0), Vec3(1));
}

TopMenuBtnView::TopMenuBtnView() : _SelectBtn(this, "SelectBtn", &TopMenuBtnView::OnClick_SelectBtn) {}

void TopMenuBtnView::SettingTopMenuBtn(Checked<const Row> row) {
  _BtnControl = row;
  VessaAddressableManager::SetImageSprite(_SelectBtn->Icon(), "atlas_common", row->Icon);
  _SelectBtn->SetKey(row->MenuName);
  // The menu sorts its buttons by object name, so the order is padded: "07" sorts before "10",
  // where a plain "7" would come after it.
  Object().SetName(fmt::format("{:02}", row->Order));
  UpdateView();
}

TBL::MenuBtnType TopMenuBtnView::BtnType() const { return _BtnControl->MenuBtnType; }

void TopMenuBtnView::UpdateView() {
  // Three states are kept apart: a kind that nobody offers is hidden, a row out of use cannot be
  // tapped, and a level or quest lock only greys the button, so that a tap can still explain it.
  SetActive(TopMenuController::IsOffered(BtnType()));
  _SelectBtn->SetInteractable(_BtnControl->IsBtnUse);
  ShowLock(*_SelectBtn, !_BtnControl->IsBtnUse || TopMenuController::Level() < _BtnControl->Level || WaitsForQuest());
}

void TopMenuBtnView::ShowLock(Button& button, bool locked) {
  const Color shade = locked ? kDisableColor : kWhite;
  button.Icon().Transform().SetShade(shade);
  button.Label().Transform().SetShade(shade);
}

void TopMenuBtnView::OnEffect(bool value) { ShowHeldEffect(*_EffectParent, kAttentionEffect, value); }

// One cleared quest of the list is enough. Until the quest store has offered itself no quest
// counts as cleared, so such a button waits.
bool TopMenuBtnView::WaitsForQuest() const {
  return _BtnControl->IsBtnUseQuest && std::ranges::none_of(_BtnControl->QuestIndex, [](const std::string& index) {
           return TopMenuController::IsQuestCleared(QuestIndexOf(index));
         });
}

bool TopMenuBtnView::CheckLevel(const Row& row) {
  if (TopMenuController::Level() >= row.Level) return true;
  ShowMessage(row.LocaleKeyId, int{row.Level});
  return false;
}

void TopMenuBtnView::OnClick_SelectBtn() {
  if (!CheckLevel(*_BtnControl)) return;
  if (WaitsForQuest() && !_BtnControl->QuestIndex.empty()) {
    // The message names the first quest of the list, although clearing another of them would
    // unlock the button too.
    if (const auto quest = TableManager::GetQuest(QuestIndexOf(_BtnControl->QuestIndex.front()))) {
      const auto popups = PopupController::Instance();
      if (popups) popups->AddMsg("", ToLocales("Common_80", true, "'" + ToLocales(quest->QuestName) + "'"));
      return;
    }
  }
  TopMenuController::Instance()->Open(BtnType());
}

}  // namespace farland
