/*
 * Turns the events of BuffManager into icons and into their effects elsewhere. OnCreate builds
 * both rows of slots and subscribes; from then on an added buff takes a free slot, an update finds
 * that slot by the buff's index, and a removal frees it. The index held by a slot is thus the link
 * between a buff and its icon. The log, the side effects and the ability totals do not depend on
 * the icon, so a buff without a slot still has them.
 */
#include "ui/framework/buff_ui_controller.h"

#include "data/state/character_info.h"
#include "data/tables/groups/apply_ability_table.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/battle_log.h"
#include "field/buff_manager.h"
#include "foundation/facts.h"
#include "rules/object_chores.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/buff_detail_ui_controller.h"
#include "ui/framework/buff_slots.h"

namespace farland {
namespace {

constexpr int32_t kFreeSlot = -1;

BuffUIController::Slots MakeSlots(SceneObject& row, int count) {
  BuffUIController::Slots slots;
  for (int i = 0; i < count; ++i) slots.emplace_back(&Instantiate<BuffSlotView>("ui/buffs/slot", &row));
  return slots;
}

// Kept apart from ShowSideEffects so that UpdateBuff can lift the darkness alone; the guard fact
// turns false only on removal.
void ShowDarkness(const BuffInfo::Ability& row, bool on) {
  const auto ui = BattleUIController::Instance();
  if (ui && row.ApplyAbilityType == TBL::ApplyAbilityType_Dark) ui->ShowDarkUI(on);
}

// What some buffs do to the screen, besides their icon.
void ShowSideEffects(const BuffInfo::Ability& row, bool on) {
  ShowDarkness(row, on);
  if (row.ApplyAbilityType == TBL::ApplyAbilityType_GuardCognition) Publish(GuardCognitionShown{.on = on});
}

// Hands over the whole set of running buffs instead of a single change, so a removal needs no
// undoing here.
void RebuildAbilities() {
  if (const auto character = CharacterInfo::Instance()) character->SetBuffAblilityData(BuffManager::RunningBuffs());
}

}  // namespace

FARLAND_COMPONENT(BuffUIController);

BuffUIController::BuffUIController() : _Button_Open(this, "OpenBuffList", &BuffUIController::OnClick_Button_Open) {}

void BuffUIController::Configure(LayoutReader& layout) {
  layout.Read("buffSlots", _BuffSlotCount);
  layout.Read("debuffSlots", _DeBuffSlotCount);
}

// It listens from its creation, because the buffs of the sign-in are replayed as soon as the scene starts.
void BuffUIController::OnCreate() {
  // A controller that did not become the instance stops here; it would otherwise subscribe too and
  // log each buff a second time.
  if (Singleton::OnCreate(); !IsInstance()) return;
  _BuffSlots = MakeSlots(*_BuffParent, _BuffSlotCount);
  _DeBuffSlots = MakeSlots(*_DeBuffParent, _DeBuffSlotCount);
  // Has to come before the subscriptions: AddBuff takes only slots whose index is -1, and a filled
  // slot must not be wiped afterwards.
  ClearList();

  const BuffManager& buffs = *BuffManager::Instance();
  buffs.BuffInfoDictionary().Added.Subscribe(this, [this](int32_t, const Shared<BuffInfo>& buff) { AddBuff(buff); });
  buffs.BuffInfoDictionary().Removed.Subscribe(this,
                                               [this](int32_t, const Shared<BuffInfo>& buff) { RemoveBuff(*buff); });
  buffs.BuffSubject().Subscribe(this, [this](const Shared<BuffInfo>& buff) { UpdateBuff(buff); });
  buffs.BuffChildModifiedSubject().Subscribe(this, [this](const Shared<BuffInfo>& buff) { ChildBuffModified(buff); });
}

void BuffUIController::ClearList() {
  for (const auto& slot : _BuffSlots) slot->RemoveBuff();
  for (const auto& slot : _DeBuffSlots) slot->RemoveBuff();
}

// The buff's type picks the row and the first match in it wins. A null result is ordinary, for a
// full row or a buff without an icon, and callers must test for it.
Ref<BuffSlotView> BuffUIController::FindSlot(const BuffInfo::Ability& row, int32_t buffIndex) const {
  for (const auto& slot : IsDeBuffType(row.BuffType) ? _DeBuffSlots : _BuffSlots) {
    if (slot->BuffIndex() == buffIndex) return slot;
  }
  return nullptr;
}

void BuffUIController::AddBuff(const Shared<BuffInfo>& buffInfo) {
  const auto row = buffInfo->Data;
  if (!row) return;
  BattleLog::WriteBuffLog(*buffInfo);
  ShowSideEffects(*row, true);
  // With 10 slots taken, an eleventh buff gets no icon, even once a slot comes free, because only
  // this step hands out free slots.
  if (const auto slot = row->IsViewIcon ? FindSlot(*row, kFreeSlot) : nullptr) {
    slot->InitBuff(buffInfo->ApplyAbilityIndex, buffInfo->RemainTick(), buffInfo->OverlapCount, buffInfo->LifeCount);
    Helpers::OrderPanelAlpabetically(slot->Object().Parent());
  }
  RebuildAbilities();
}

void BuffUIController::RemoveBuff(const BuffInfo& buffInfo) {
  const auto row = buffInfo.Data;
  if (!row) return;
  BattleLog::WriteBuffLog_BuffDeleted(row->Index);
  ShowSideEffects(*row, false);
  // Needs no test of IsViewIcon: a buff that never got a slot is not found.
  if (const auto slot = FindSlot(*row, buffInfo.ApplyAbilityIndex)) slot->RemoveBuff();
  RebuildAbilities();
}

void BuffUIController::UpdateBuff(const Shared<BuffInfo>& buffInfo) {
  const auto row = buffInfo->Data;
  if (!row) return;
  // Sight returns when the time is up, without waiting for the server.
  if (buffInfo->RemainTick() == 0) ShowDarkness(*row, false);
  // Comes after the darkness, which a buff without an icon must lift as well.
  if (!row->IsViewIcon) return;
  if (const auto slot = FindSlot(*row, buffInfo->ApplyAbilityIndex)) {
    slot->UpdateBuff(buffInfo->RemainTick(), buffInfo->OverlapCount, buffInfo->LifeCount);
  }
}

// Unlike a plain update, a change in a child buff also renews the ability totals.
void BuffUIController::ChildBuffModified(const Shared<BuffInfo>& buffInfo) {
  UpdateBuff(buffInfo);
  RebuildAbilities();
}

void BuffUIController::OnClick_Button_Open() {
  if (const auto list = BuffDetailUIController::Instance()) list->Open();
}

}  // namespace farland
