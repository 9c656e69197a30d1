/*
 * Lets the player spread stat points over six stats, and confirm, fill in or reset them. Points
 * are placed in StatAllocationStore, and this view mirrors it: after a point goes on or comes off,
 * the remaining count and the buttons are read back from the store. Changes of the confirmed
 * points arrive through the item manager's observables and clear the store. SetBaseStats and
 * SetBaseStatsTest draw the figures and work as a pair, as the first records the values that the
 * second compares with.
 */
#include "ui/features/character/view/char_stats_detail_view.h"

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "support/enum_names.h"
#include "ui/features/character/state/stat_allocation_store.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/mission/view/guide_ui.h"
#include "ui/framework/popup_controller.h"
#include "world/entities/entity_manager.h"
#include "world/units/unit_2d.h"

namespace farland {
namespace {

// The second value is the prefix of the layout names, which does not follow the enum for Wealth:
// its controls are ChaFigure, ChaTitle, ChaUp and so on.
constexpr std::pair<TBL::AbilityType, const char*> kStats[]{
    {TBL::AbilityType_Str, "Str"}, {TBL::AbilityType_Dex, "Dex"}, {TBL::AbilityType_Int, "Int"},
    {TBL::AbilityType_Con, "Con"}, {TBL::AbilityType_Wis, "Wis"}, {TBL::AbilityType_Wealth, "Cha"}};

CharacterInfo& Character() { return *CharacterInfo::Instance(); }
StatAllocationStore& Allocation() { return *StatAllocationStore::Instance(); }

}  // namespace

FARLAND_COMPONENT(CharStatsDetailView);

CharStatsDetailView::StatLine::StatLine(Component* owner, TBL::AbilityType stat, const std::string& name)
    : type(stat),
      figure(owner, name + "Figure"),
      title(owner, name + "Title"),
      up(owner, name + "Up"),
      down(owner, name + "Down"),
      nameBtn(owner, name + "Btn") {}

CharStatsDetailView::CharStatsDetailView() {
  for (const auto& [type, name] : kStats) _Lines.emplace_back(this, type, name);
}

CharStatsDetailView::StatLine& CharStatsDetailView::LineOf(TBL::AbilityType type) {
  return *std::ranges::find(_Lines, type, &StatLine::type);
}

void CharStatsDetailView::OnStart() {
  for (StatLine& line : _Lines) {
    const TBL::AbilityType type = line.type;
    line.up->Clicked.Subscribe(this, [this, type] { StatUp(type); });
    line.down->Clicked.Subscribe(this, [this, type] { StatDown(type); });
    line.nameBtn->Clicked.Subscribe(this, [this, type] { OnStatName(type); });
  }
  _StatDetail->Clicked.Subscribe(this, [] { CharacterUIController::Instance()->OnDetailStats(); });
  const ItemManager& items = *ItemManager::Instance();
  items.StatPoint().Subscribe(this, [this](int64_t points) { UpdateStatPoint(points); });
  items.StatResetPoint().Subscribe(this, [this](int64_t points) { UpdateStateReset(points); });
  CheckConfirmBtn();
  isAutoBtnLock = false;
  isStatEditing = false;
}

bool CharStatsDetailView::StatUp(TBL::AbilityType type) {
  const auto window = CharacterUIController::Instance();
  window->InitRelationStat();
  if (const auto guide = GuideUI::Instance()) guide->CheckCloseGuide(GuideType::STATEUP);
  const StatAllocationStore::Refusal refusal = Allocation().Raise(type);
  if (refusal == StatAllocationStore::Refusal::Capped) {
    PopupController::Instance()->OpenNoticeWindow(ToLocales("SystemMsg_MaxStatPotion"));
  }
  // Refusals other than the cap stay silent. The false result also ends the loop in
  // OnClick_AutoStat.
  if (refusal != StatAllocationStore::Refusal::None) return false;
  ShowAllocation();
  window->CheckAndShowDetailStats();
  return true;
}

void CharStatsDetailView::StatDown(TBL::AbilityType type) {
  const auto window = CharacterUIController::Instance();
  window->InitRelationStat();
  if (Allocation().Lower(type)) ShowAllocation();
  // Taking off the last placed point can end the edit, and SetBaseStats relies on this flag being
  // current.
  CheckEditing();
  window->CheckAndShowDetailStats();
}

void CharStatsDetailView::ShowAllocation() {
  SetRemainStatPoint(Allocation().Remaining());
  CheckConfirmBtn();
  CheckStatUpDownBtn();
}

void CharStatsDetailView::CheckConfirmBtn() {
  _StatConfirm->SetInteractable(Allocation().IsEditing());
  for (StatLine& line : _Lines) line.down->SetInteractable(Allocation().CanLower(line.type));
}

void CharStatsDetailView::CheckStatUpDownBtn() {
  for (StatLine& line : _Lines) line.up->SetInteractable(Allocation().CanRaise(line.type));
}

void CharStatsDetailView::SetRemainStatPoint(int64_t value) {
  _RemainStatPoint->SetText(std::to_string(value));
  _AutoStat->SetInteractable(value > 0);
}

void CharStatsDetailView::ChangeStatPointObj(bool isActive) {
  _StatConfirm->SetInteractable(isActive);
  for (StatLine& line : _Lines) {
    line.up->SetInteractable(isActive);
    line.down->SetInteractable(isActive);
  }
}

bool CharStatsDetailView::CheckEditing() {
  isStatEditing = Allocation().IsEditing();
  return isStatEditing;
}

void CharStatsDetailView::UpdateStatPoint(int64_t point) {
  Allocation().Clear(point);
  SetRemainStatPoint(point);
  // A coarse switch for all buttons comes first and the finer checks after it, or it would undo
  // them. With 5 new points every button goes on, then the raise buttons follow CanRaise, and
  // CheckConfirmBtn sets confirm and the lower buttons by what the store allows. With 0 points the
  // raise buttons stay off.
  ChangeStatPointObj(point > 0);
  if (point > 0) CheckStatUpDownBtn();
  CheckConfirmBtn();
}

void CharStatsDetailView::UpdateStateReset(int64_t point) {
  Object().Find("ResetItemCount")->Get<Text>()->SetText(std::to_string(point));
  _StatReset->SetInteractable(point > 0);
}

void CharStatsDetailView::SetBaseStats() {
  for (StatLine& line : _Lines) line.origin = Character().GetAbility(line.type);
  // The origins above are renewed even during an edit, but the trial figures on screen are not
  // overwritten.
  if (isStatEditing) return;
  for (StatLine& line : _Lines) {
    line.figure->SetText(std::to_string(line.origin));
    line.figure->SetColor("text");
  }
}

void CharStatsDetailView::SetBaseStatsTest() {
  CheckEditing();
  for (StatLine& line : _Lines) {
    const int32_t trial = Character().GetAbilityTest(line.type);
    line.figure->SetText(std::to_string(trial));
    // With an origin of 18, a trial of 20 is drawn in the gain colour and a trial of 18 in the
    // normal one.
    line.figure->SetColor(trial == line.origin ? "text" : "good");
  }
}

void CharStatsDetailView::InitStatUI() {
  CharacterInfo& character = Character();
  // The store restarts from the confirmed points before the refreshes below, since they read their
  // state from it.
  Allocation().Restart(ItemManager::Instance()->StatPoint().Get());
  SetRemainStatPoint(Allocation().Remaining());
  CheckConfirmBtn();
  CheckStatUpDownBtn();
  isStatEditing = false;
  // The entity type comes from the player's own unit, so nothing is set while there is none.
  if (const auto me = EntityManager::MyUnit())
    character.SetUnitAblilityData(me->EntityType, character.CharInfo.CharLv.Get());
}

void CharStatsDetailView::InitStatInfoTitle() {
  for (StatLine& line : _Lines) line.title->SetColor("muted");
}

void CharStatsDetailView::SelectStatInfoTitle(TBL::AbilityType type) {
  if (const auto line = std::ranges::find(_Lines, type, &StatLine::type); line != _Lines.end()) {
    line->title->SetColor("gold");
  }
}

void CharStatsDetailView::RotateDetailArrow(bool value) {
  RotateTo(*Object().Find("DetailArrow"), Vec3(0, 0, value ? 0 : 180), 0.2f);
}

void CharStatsDetailView::OnClick_StatConfirm() { Allocation().Confirm(); }

void CharStatsDetailView::OnClick_AutoStat() {
  if (isAutoBtnLock) return;
  const auto row = TableManager::GetUnitCreate(UserInfo::Instance()->SelectCharType);
  if (!row) return;
  // Taken only after the row check, so that the early return cannot leave the lock set.
  isAutoBtnLock = true;
  CharacterUIController::Instance()->InitAutoCharState();
  const auto target = ParseEnum<TBL::AbilityType>(row->AutoStats);
  constexpr TBL::AbilityType kSpendable[]{TBL::AbilityType_Str, TBL::AbilityType_Int, TBL::AbilityType_Dex,
                                          TBL::AbilityType_Wis, TBL::AbilityType_Con};
  // Wealth is not in the list, and a name that does not parse gives no target; in both cases no
  // point is placed.
  if (target && std::ranges::find(kSpendable, *target) != std::end(kSpendable)) {
    // The confirmed points bound the loop and a refusal ends it early: with 10 points and a
    // refusal after 7, it places 7 and stops.
    for (int64_t placed = 0; placed < ItemManager::Instance()->StatPoint().Get(); ++placed) {
      if (!StatUp(*target)) break;
    }
  }
  isAutoBtnLock = false;
}

void CharStatsDetailView::OnClick_StatReset() {
  if (!Character().CheckUseStatPoint()) return ShowMessage("eFailure_StatPoint_NotUse");
  const auto held = ItemManager::Instance()->GetItem(TBL::ItemType_StatPointReset);
  const auto row = held ? TableManager::GetItem(held->ItemIndex) : nullptr;
  // Reached with no reset item held or no table row for it; the click then ends without a message.
  if (!row) return;
  PopupController::Instance()->OnNeedResourceWindow(ToLocales("PopUp_StateReset"), row->IconImgName, 1,
                                                    held->ItemAmount, [](bool yes) {
                                                      // Looked up when the answer comes rather than when
                                                      // the question opens, as the battle may be gone by
                                                      // then.
                                                      const auto battle = Battle::Instance();
                                                      if (yes && battle) battle->ReqStatReset(CloseQuestion);
                                                    });
}

void CharStatsDetailView::OnStatName(TBL::AbilityType type) {
  const auto window = CharacterUIController::Instance();
  // A second press on the stat already selected only takes its highlight away.
  if (window->IsRelationStatOn && window->SelectRelationStat == type) return window->InitRelationStat();
  window->CheckAndShowDetailStats();
  // Cleared before the new stat is marked, so that the earlier highlight does not stay beside it.
  window->InitRelationStat();
  SelectStatInfoTitle(type);
  window->CheckRelationStat(type);
}

}  // namespace farland
