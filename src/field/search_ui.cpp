/*
 * Keeps a fixed row of slots for the units that a search found, plus a separate slot for the
 * party's target. An EntityId of -1 marks a slot as free: AddItem looks for it, SetTargetSlot
 * replaces it and Remove puts it back. A tap on a slot hands its unit to Battle. Facts about units
 * leaving or dying and about map moves free the slots again, and CheckNotice then decides whether
 * the notice for an empty list shows.
 */
#include "field/search_ui.h"

#include <algorithm>

#include "data/tables/groups/system_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle.h"
#include "field/field_entry_facts.h"
#include "field/teleport_facts.h"
#include "foundation/facts.h"
#include "world/entities/entity_facts.h"
#include "world/entities/entity_manager.h"
#include "world/title_bar/unit_title_ui.h"
#include "world/units/unit_2d.h"
#include "world/units/unit_relations.h"

namespace farland {

FARLAND_COMPONENT(SearchSlot);
FARLAND_COMPONENT(SearchUI);

void SearchSlot::SetTargetSlot(int32_t targetId, int32_t index) {
  if (_Pin->IsOn()) return;
  SetActive(true);
  const auto unit = EntityManager::FindUnit(targetId);
  if (!unit) return;
  const auto& title = unit->TitleUI();
  // `index` counts from 0 and the player sees it from 1, so slot 0 puts a 1 on the title bar. The
  // party's slot passes -1, which stays -1.
  if (title) title->SetTargetNumber(index < 0 ? -1 : index + 1);
  // SetTarget lights only a slot that already holds the unit, so one attacked before it was listed
  // gets its light here.
  if (Battle::Instance()->AttackTarget().Get() == unit.Get()) Select(true);
  EntityId = targetId;
  _Name->SetText(unit->NickName);
  if (index >= 0) _Number->SetText(std::to_string(index + 1));
  if (const auto tend = TableManager::GetSystemTend(unit->Tend.Get())) {
    if (const auto color = Color::Parse("#" + tend->ColorValue)) _Name->SetColor(*color);
  }
  const bool hasMark = title && title->IsGuild() && title->GetGuildMark();
  _GuildMark->SetActive(hasMark);
  if (hasMark) _GuildMark->SetSprite(title->GetGuildMark()->GetSprite());
}

void SearchSlot::Init(bool clearAll) {
  if (clearAll || !_Pin->IsOn()) Remove();
}

void SearchSlot::Remove() {
  // Runs while EntityId still names the old unit; once that is -1 the number on its title bar
  // could no longer be found and taken off.
  if (const auto unit = EntityManager::FindUnit(EntityId); unit && unit->TitleUI())
    unit->TitleUI()->SetTargetNumber(-1);
  _Name->SetText("");
  _Number->SetText("");
  EntityId = -1;
  Object().MoveToLast();
  // The pin has to go off with the unit, since SetTargetSlot turns away any slot whose pin is on.
  _Pin->SetOn(false);
  Select(false);
  _GuildMark->SetActive(false);
  SetActive(false);
}

void SearchSlot::Select(bool selected) { _Select->SetActive(selected); }

void SearchSlot::OnClick_Target() {
  if (!CheckExistTarget()) return;
  const auto unit = EntityManager::FindUnit(EntityId);
  if (!unit) return Remove();
  const auto battle = Battle::Instance();
  // Only a unit with Npc set that may be targeted now is attacked at once; any other is left to
  // the battle as a reserved change of target.
  if (!unit->Npc || !unit->CheckEnableTarget()) return battle->OnReserveChangeTargetFromInput(unit);
  battle->SetClickUnit(unit);
  battle->MenualTarget = EntityId;
  battle->SendUserAttack(EntityId);
}

void SearchUI::OnStart() {
  if (const auto* party = UnitRelations::OfferedParty(); party && party->Number && party->TargetTold) {
    party->Number->Subscribe(this, [this](int32_t partySeq) { CheckPartyTargetShow(partySeq); });
    party->TargetTold->Subscribe(
        this, [this](int32_t entityId) { entityId != 0 ? AddPartyItem(entityId) : RemovePartyItem(); });
  }
  Init(true);
  // Both steps of a move clear pinned slots too, as the pins refer to units of the map being left.
  Hear<MapStartBegun>(this, [this] { Init(true); });
  Hear<MoveServerAnswered>(this, [this] { Init(true); });
  Hear<UnitLeft>(this, [this](const UnitLeft& left) { RemoveItem(left.EntityId); });
  Hear<FieldUnitDied>(this, [this](const FieldUnitDied& died) { RemoveItem(died.EntityId); });
}

void SearchUI::OnUI(bool value) { _Base->SetActive(value); }

void SearchUI::Init(bool clearAll) {
  for (const auto& slot : ItemSlots) slot->Init(clearAll);
  if (clearAll) _Searched = false;
  CheckNotice();
}

int SearchUI::IndexOf(int32_t entityId) const {
  const auto found = std::ranges::find(ItemSlots, entityId, [](const auto& slot) { return slot->EntityId; });
  return found == ItemSlots.end() ? -1 : static_cast<int>(found - ItemSlots.begin());
}

// The unit's own slot is tried before a free one, so adding it twice refreshes one slot instead of
// filling two. The notice is not updated here: ShowSearched does that once the results are in.
bool SearchUI::AddItem(int32_t entityId) {
  constexpr int32_t kFree = -1;
  int index = IndexOf(entityId);
  if (index < 0) index = IndexOf(kFree);
  if (index < 0) return false;
  ItemSlots[index]->SetTargetSlot(entityId, index);
  return true;
}

void SearchUI::RemoveItem(int32_t entityId) {
  if (const int index = IndexOf(entityId); index >= 0) ItemSlots[index]->Remove();
  // The same unit can stand in the list and in the party's slot, so both are checked.
  if (_partiTarget->EntityId == entityId) RemovePartyItem();
  CheckNotice();
}

void SearchUI::CheckNotice() {
  const bool empty = std::ranges::none_of(ItemSlots, [](const auto& slot) { return slot->CheckExistTarget(); });
  _searchNocite->SetActive(empty);
  if (empty) _searchNocite->SetText(ToLocales(_Searched ? "Field_SearchEmpty" : "Field_SearchFirst"));
}

void SearchUI::ShowSearched() {
  _Searched = true;
  CheckNotice();
}

void SearchUI::SetTarget(int32_t entityId, bool check) {
  if (const int index = IndexOf(entityId); index >= 0) ItemSlots[index]->Select(check);
}

void SearchUI::AddPartyItem(int32_t entityId) { _partiTarget->SetTargetSlot(entityId, -1); }

void SearchUI::RemovePartyItem() { _partiTarget->Init(true); }

void SearchUI::CheckPartyTargetShow(int64_t partySeq) {
  if (partySeq < 0) _partiTarget->SetActive(false);
}

}  // namespace farland
