/*
 * Lets the player pick a teleport destination and confirm its fare before the move is requested. A
 * tap on a gate either asks the fare directly or opens TeleportListUI through the controller,
 * which fills its rows by teleport index. From a row, one button asks in a popup and the other
 * hands the row to TeleportAcceptUI. The confirmed ways all end in Battle::ReqMoveServer with the
 * index of the teleport row, not of the stage.
 */
#include "ui/features/map/view/teleport_ui.h"

#include <ranges>
#include <string>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/teleport_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/npc_taps.h"
#include "rules/number_texts.h"
#include "ui/framework/popup_controller.h"

namespace farland {
namespace {

// Grouped in thousands; a fare of nothing shows nothing.
std::string CostText(int64_t cost) { return cost == 0 ? "" : Helpers::DrawNumber(cost); }

// Empty when the row points to a stage that the table does not have.
std::string StageName(const TBL::FLM_Teleport::Teleport& row) {
  const auto stage = TableManager::GetStage(row.StageIndex);
  return stage ? ToLocales(stage->Locale) : "";
}

// The battle is looked up when the player confirms, not when the question is asked; if there is
// none by then, no request is made.
void Travel(uint32_t teleportIndex) {
  if (const auto battle = Battle::Instance()) battle->ReqMoveServer(static_cast<int32_t>(teleportIndex), false);
}

}  // namespace

FARLAND_COMPONENT(TeleportItemView);
FARLAND_COMPONENT(TeleportListUI);
FARLAND_COMPONENT(TeleportAcceptUI);
FARLAND_COMPONENT(TeleportUIController);

void TeleportUIController::OpenTeleportNPC(int32_t teleportGroup) {
  if (!_TeleportListUI) return;
  _TeleportListUI->Open(teleportGroup);
}

void TeleportListUI::Configure(LayoutReader& reader) {
  WindowBase::Configure(reader);
  _Content.SetRowLayout(reader.Require("listItem"));
}

void TeleportListUI::Open(int32_t teleportGroup) {
  // The rows are made before the window opens, which also closes an accept panel left from the
  // previous visit.
  MakeTeleportList(teleportGroup);
  WindowBase::Open();
}

void TeleportListUI::MakeTeleportList(int32_t teleportGroup) {
  ClearTeleportList();
  // Tested before the cast below, which would turn -1 into 4294967295. The list has been cleared
  // by then, so a negative group shows an empty list rather than the old one.
  if (teleportGroup < 0) return;
  const auto inGroup = [group = static_cast<uint32_t>(teleportGroup)](const TBL::FLM_Teleport::Teleport& row) {
    return row.Group == group;
  };
  // Rows are handed over as indices; SettingTeleport looks the teleport up again from its index.
  _Content.Show(
      TBL::FLM_Teleport::RootObject::root().Teleport | std::views::filter(inGroup) |
      std::views::transform([](const TBL::FLM_Teleport::Teleport& row) { return static_cast<int32_t>(row.Index); }));
}

void TeleportListUI::ClearTeleportList() {
  _Content.Clear();
  // The panel may still show a destination from the group being cleared, so it goes away with the
  // rows.
  _TeleportAccept->OnUI(false);
}

void TeleportItemView::SettingTeleport(int32_t telePortIndex) {
  Object().SetName(std::to_string(telePortIndex));
  // Assigned even when the lookup fails, so an unknown index leaves the row without a teleport and
  // both of its buttons do nothing.
  teleport = TableManager::GetTeleport(telePortIndex);
  if (!teleport) return;
  _NeedCost->SetText(CostText(teleport->ItemCost));
  const auto item = TableManager::GetItem(teleport->ItemIndex);
  if (!item) return;
  VessaAddressableManager::SetImageSprite(_NeedCostIcon, "atlas_item", item->IconImgName);
  if (TableManager::GetStage(teleport->StageIndex)) _TeleportName->SetText(StageName(*teleport));
}

// Without a fare's item there is nothing to ask for.
void TeleportItemView::OnClick_BgBtn() {
  if (!teleport) return;
  const auto item = TableManager::GetItem(teleport->ItemIndex);
  if (!item) return;
  // An item the player does not hold yields no entry, and the popup is then told that 0 are held.
  const auto held = ItemManager::Instance()->GetItemByIndex(static_cast<int32_t>(teleport->ItemIndex));
  PopupController::Instance()->OnNeedResourceWindow(ToLocales("Map_WorldMove", true, StageName(*teleport)),
                                                    item->IconImgName, teleport->ItemCost, held ? held->ItemAmount : 0,
                                                    [index = teleport->Index](bool yes) {
                                                      // Only the index is captured, so the answer does not
                                                      // depend on this row, which may have been cleared or
                                                      // given another teleport while the popup was open.
                                                      if (yes) Travel(index);
                                                    });
}

void TeleportItemView::OnClick_DetailBtn() {
  if (!teleport) return;
  const auto list = TeleportListUI::Instance();
  if (!list) return;
  // The panel is filled before it is shown, so it does not appear with the previous destination.
  list->Accept().SettingAcceptUI(teleport);
  list->Accept().OnUI(true);
}

void TeleportAcceptUI::SettingAcceptUI(TeleportRow row) {
  // Stored before the null check, so passing an empty row also clears the earlier target and
  // OnClick_OkBtn then has nowhere to travel.
  _Teleport = row;
  if (!row) return;
  _TeleportName->SetText(StageName(*row));
  _NeedCost->SetText(CostText(row->ItemCost));
  const auto item = TableManager::GetItem(row->ItemIndex);
  if (!item) return;
  const auto held = ItemManager::Instance()->GetItem(item->ItemType);
  if (!held) return;
  _HaveCost->SetText(CostText(held->ItemAmount));
  // Holding exactly the fare is enough: for a fare of 500 the button is off at 499 and on at 500.
  _OkBtn->SetInteractable(held->ItemAmount >= static_cast<int64_t>(row->ItemCost));
  VessaAddressableManager::SetImageSprite(_NeedCostIcon, "atlas_item", item->IconImgName);
  VessaAddressableManager::SetImageSprite(_HaveCostIcon, "atlas_item", item->IconImgName);
}

void TeleportAcceptUI::OnClick_OkBtn() {
  if (_Teleport) Travel(_Teleport->Index);
}

// A gate to several places lists them, and the list asks each one's fare; a gate to one asks its fare at once.
FARLAND_NPC_TAP(UnitType_Teleport, tap) {
  const uint32_t group = tap.npc.TeleportGroup;
  const auto rows =
      TBL::FLM_Teleport::RootObject::root().Teleport.Where([&](const auto& row) { return row.Group == group; });
  const auto popups = PopupController::Instance();
  // A gate whose group has no rows does not react to the tap. Past this check rows.back() below is
  // valid.
  if (rows.empty() || !popups) return;
  // The list needs its controller. If that is absent, a gate with several rows falls through and
  // asks the fare of its last row: with three rows, the third.
  if (const auto gates = TeleportUIController::Instance(); gates && rows.size() > 1) {
    return gates->OpenTeleportNPC(static_cast<int32_t>(group));
  }
  const auto teleport = rows.back();
  const auto fare = TableManager::GetItem(teleport->ItemIndex);
  // Here the battle is fetched when the question is asked and kept for the answer, whereas Travel
  // looks it up at the answer.
  popups->OnNeedResourceWindow(ToLocales("Town_Teleport"), fare ? fare->IconImgName : "", teleport->ItemCost,
                               ItemManager::Instance()->GetItemCountByIndex(teleport->ItemIndex),
                               [field = Battle::Instance(), index = teleport->Index](bool yes) {
                                 if (yes && field) field->ReqMoveServer(index, false);
                               });
}

}  // namespace farland
