/*
 * Fills one quick slot with an item or a skill, draws it and runs its cooldown. The filling
 * methods write the slot's fields first and end in Refresh, which redraws the slot from them, so a
 * field set after that call stays unseen until the next one. The cooldown is a pair: coolTime is
 * the full length, currentCoolTime what is left of it. ShowCoolTime draws that pair and also
 * starts and stops the timer that counts it down.
 */
#include "ui/features/items/view/quick_slot_view.h"

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/skill_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/skill_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/classifications.h"
#include "rules/number_texts.h"
#include "ui/features/items/view/slot_face.h"

namespace farland {
namespace {

// Minutes are rounded down and drop the rest: 599 gives "59.9", 600 gives "1m" and 1199 still
// "1m".
std::string CountdownText(int tenths) {
  if (tenths >= 600) return fmt::format("{}m", tenths / 600);
  return fmt::format("{}.{}", tenths / 10, tenths % 10);
}

}  // namespace

QuickSlotView::QuickSlotView() = default;

void QuickSlotView::Configure(LayoutReader& reader) { reader.Read("special", SpecailBtn); }

void QuickSlotView::OnDestroy() {
  for (SlotEffect* effect : {&_GradeEffect, &_TouchEffect, &_SwitchEffect}) effect->Clear();
}

// The order matters: TakeItemRow looks the item up by SlotObjIndex, and UpdateItem comes last
// because its Refresh reads the automatic flags that TakeItemRow sets.
void QuickSlotView::AddQuickSlot(const ItemInfo& itemInfo, bool isAuto) {
  SlotType = QuickSlotType::Item;
  SlotObjIndex = itemInfo.ItemIndex;
  TakeItemRow(isAuto);
  UpdateItem(itemInfo);
}

void QuickSlotView::AddQuickSlot(int32_t itemIndex, bool isAuto) {
  if (itemIndex < 1) return;
  const auto held = ItemManager::Instance()->GetItemByIndex(itemIndex);
  AddQuickSlot(held ? *held : ItemInfo{.ItemIndex = itemIndex}, isAuto);
}

void QuickSlotView::TakeItemRow(bool isAuto) {
  const auto row = TableManager::GetItem(SlotObjIndex);
  if (!row) return;
  VessaAddressableManager::SetImageSprite(ItemImg, kItemAtlas, row->IconImgName);
  SetGrade(static_cast<int32_t>(row->Grade));
  enableAuto = row->IsAuto;
  // The wish for automatic use counts only where the item's table row allows it.
  _IsAuto = isAuto && enableAuto;
  CheckApplyAbilityIndex = static_cast<int32_t>(row->ApplyAbilityIndex);
  ItemType = row->ItemType;
  ItemUseType = row->ItemUseType;
}

void QuickSlotView::AddQuickSlotSkill(int32_t skillIndex, bool isAuto) {
  const auto skill = TableManager::GetSkill(skillIndex);
  if (skillIndex < 1 || !skill) return;
  // Clears the types, grade, level and cooldown of an earlier item, which the lines below do not
  // all set.
  InitQuickSlot();
  SlotType = QuickSlotType::Skill;
  // A skill has no sequence of its own. Its index stands in, so that UpdateCoolTime, which skips
  // negative sequences, accepts the slot.
  SlotObjSeq = SlotObjIndex = skillIndex;
  // One is enough to keep the icon from being greyed, and Refresh writes no number for it.
  SlotObjCount = 1;
  enableAuto = skill->IsAuto;
  _IsAuto = isAuto && enableAuto;
  const auto ability = TableManager::GetApplyAbility(skill->AbilltyIndex);
  if (ability && FLM_Extentions::IsBuff(ability->BuffType))
    CheckApplyAbilityIndex = static_cast<int32_t>(skill->AbilltyIndex);
  VessaAddressableManager::SetImageSprite(ItemImg, "atlas_skill", skill->Icon);
  Refresh();
  // Picks up a cooldown that already runs for this skill, since InitQuickSlot has just set the
  // slot's own to 0.
  SetRemainCoolTime(skillIndex);
}

void QuickSlotView::UpdateItem(const ItemInfo& itemInfo) {
  SlotObjSeq = itemInfo.ItemSeq;
  SlotObjIndex = itemInfo.ItemIndex;
  SlotObjCount = itemInfo.ItemAmount;
  SlotObjLV = itemInfo.ItemLevel;
  SlotIsEquip = itemInfo.IsEquipped();
  Refresh();
}

// Index, type and automatic flags stay, so Refresh still treats the slot as filled and keeps its
// icon. The sequence of -1 makes UpdateCoolTime pass it over.
void QuickSlotView::RemoveItem() { UpdateItem({.ItemSeq = -1, .ItemIndex = SlotObjIndex}); }

void QuickSlotView::InitQuickSlot() {
  SlotType = QuickSlotType::Close;
  ItemType = {};
  ItemUseType = {};
  CheckApplyAbilityIndex = 0;
  enableAuto = _IsAuto = false;
  SetGrade(0);
  // An index of -1 makes Refresh draw an empty slot. The flags above are reset first because it
  // reads them.
  UpdateItem({.ItemSeq = -1, .ItemIndex = -1});
  currentCoolTime = 0;
  // With nothing left to count, this also cancels a running countdown.
  ShowCoolTime();
}

void QuickSlotView::SetSlotIsAuto(bool isAuto) {
  _IsAuto = isAuto;
  Refresh();
}

void QuickSlotView::SetGrade(int32_t itemGrade) {
  // The effect is touched only when the grade changes, so refilling a slot with the same grade
  // does not restart it.
  if (std::exchange(grade, itemGrade) != itemGrade) _GradeEffect.ShowGrade(grade, ItemBG->Object());
}

void QuickSlotView::Refresh() {
  const bool filled = SlotObjIndex > 0;
  const bool automatic = filled && enableAuto && _IsAuto;
  // A slot that may be used by itself says so while it is off too.
  ItemBG->SetLook(automatic ? "slot-on" : filled && enableAuto ? "slot-auto" : "slot");
  ItemBG->SetAlpha(filled ? 1 : 0.6f);
  ItemImg->SetActive(filled);
  ItemImg->SetGrey(SlotObjCount <= 0);
  ItemCount->SetText(SlotObjCount > 1 ? Helpers::ChangeMoney(SlotObjCount) : "");
  ItemLv->SetText(SlotObjLV >= 1 ? fmt::format("+{}", SlotObjLV) : "");
  ItemEquip->SetActive(SlotIsEquip);
  AutoEffect->SetActive(_IsAuto);
  AutoEnable->SetActive(filled && enableAuto);
  AutoEnable->SetColor(automatic ? "gold" : "muted");
  DeleteBtn->SetActive(filled && eQuickSlotType == EQuickSlotModeType::Setting);
}

void QuickSlotView::OnInsertOkEffect(bool value) {
  if (!SpecailBtn) InsertOkEffect->SetActive(value);
}

// With 8 seconds left, a call with 5 changes nothing, while a call with 10 sets both values to 10
// and the overlay starts full. The touch effect plays in both cases, as it comes before the
// comparison.
void QuickSlotView::UpdateCoolTime(float typeCoolTime) {
  if (SlotObjSeq < 0) return;
  if (!SpecailBtn) _TouchEffect.Show("effect_icontouch", Object());
  if (currentCoolTime >= typeCoolTime) return;
  coolTime = currentCoolTime = typeCoolTime;
  ShowCoolTime();
}

// The table row is that of the slot's own skill, while skillIndex and cooltimeGroup come from the
// caller, so a slot can react to the use of another skill.
void QuickSlotView::NotifySkillUse(int32_t skillIndex, int32_t cooltimeGroup) {
  if (SlotType != QuickSlotType::Skill) return;
  if (const auto skill = TableManager::GetSkill(SlotObjIndex)) {
    UpdateCoolTime(CharacterInfo::Instance()->CalculateCooltime(skillIndex, cooltimeGroup, *skill));
  }
}

void QuickSlotView::SetRemainCoolTime(int32_t skillIndex) {
  const auto skill = TableManager::GetSkill(skillIndex);
  const auto skills = SkillManager::Instance();
  if (!skill || !skills) return;
  const float own = CharacterInfo::Instance()->CalculateCooltime(skillIndex, skill->CoolTimeGroup, *skill);
  // The full length has to be set before drawing: with 10 seconds in all and 4 left, the overlay
  // is filled to 0.4.
  if (currentCoolTime < own) coolTime = own;
  if (const auto remain = skills->RemainCoolTime(skillIndex)) currentCoolTime = static_cast<float>(*remain);
  ShowCoolTime();
}

// A timer drives this, and not OnFrame, so that a cooldown runs on while a full-screen window hides the bar.
void QuickSlotView::TickCoolTime() {
  // Stopping at exactly 0 turns IsCooling false, and ShowCoolTime then ends the timer.
  currentCoolTime = std::max(currentCoolTime - Clock::Delta(), 0.0f);
  ShowCoolTime();
}

void QuickSlotView::ShowCoolTime() {
  CoolTimeImg->SetFillAmount(coolTime > 0 ? currentCoolTime / coolTime : 0);
  // The cap of a million seconds keeps the product within the range of int. From 0.1 seconds down
  // no text is shown.
  const int tenths = currentCoolTime > 0.1f ? static_cast<int>(std::min(currentCoolTime, 1e6f) * 10) : 0;
  // This runs every frame, but the text is set only when the tenth changes: 3.27 and 3.21 both
  // give 32, shown as "3.2".
  if (std::exchange(lastCooltime, tenths) != tenths) CoolTimeText->SetText(tenths > 0 ? CountdownText(tenths) : "");

  // The timer's own tick comes through here too, so a countdown that is already active is left
  // alone and not started again.
  if (!IsCooling()) {
    _Countdown.Cancel();
  } else if (!_Countdown.Active()) {
    _Countdown = EveryFrame(this, [this] { TickCoolTime(); });
  }
}

FARLAND_COMPONENT(QuickSlotView);

}  // namespace farland
