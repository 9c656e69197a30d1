#pragma once

#include <cstdint>

#include "data/state/item_info.h"
#include "data/tables/table_fwd.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/canvas/pointer.h"
#include "engine/scene/control.h"
#include "protocol/messages/enums.h"
#include "ui/framework/slot_effect.h"

namespace farland {

// One quick slot, on the bar or in the setting view. The attribute `special` makes one that only uses what it holds.
class QuickSlotView : public Component, public PointerHandler {
 public:
  enum class EQuickSlotModeType { Use, Setting };

  QuickSlotView();

  void AddQuickSlot(const ItemInfo& itemInfo, bool isAuto);
  // An item that is not held shows greyed.
  void AddQuickSlot(int32_t itemIndex, bool isAuto);
  void AddQuickSlotSkill(int32_t skillIndex, bool isAuto);
  void UpdateItem(const ItemInfo& itemInfo);
  // The stack is gone; the slot waits for the next of its kind.
  void RemoveItem();
  void InitQuickSlot();
  // Puts a skill into this slot of both rows and tells the server; false unless it is learned and active.
  bool AssignSkill(int32_t skillIndex);

  bool DoUseSlot(bool isAuto);
  // Never shortens a running cooldown.
  void UpdateCoolTime(float typeCoolTime);
  void NotifySkillUse(int32_t skillIndex, int32_t cooltimeGroup);
  void SetRemainCoolTime(int32_t skillIndex);
  bool IsCooling() const { return currentCoolTime > 0; }

  bool IsEmpty() const { return SlotType == QuickSlotType::Close || SlotType == QuickSlotType::Max; }
  bool SlotIsAuto() const { return _IsAuto; }
  void SetSlotIsAuto(bool isAuto);
  void OnInsertOkEffect(bool value);

  void Configure(LayoutReader& reader) override;
  void OnPointerClick(const PointerEvent&) override;
  bool OnLongPress(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  // A swipe down switches the automatic use.
  bool TakesDrag(const PointerEvent& event) const override;
  void OnEndDrag(const PointerEvent&) override;

  int32_t SlotNumber = 0;
  EQuickSlotModeType eQuickSlotType = EQuickSlotModeType::Use;
  QuickSlotType SlotType = QuickSlotType::Close;
  int64_t SlotObjSeq = -1;    // The item's sequence, or the skill's index.
  int32_t SlotObjIndex = -1;  // The item's or the skill's.
  int64_t SlotObjCount = 0;
  TBL::ItemType ItemType{};
  TBL::ItemUseType ItemUseType{};
  int32_t CheckApplyAbilityIndex = 0;  // The buff whose end calls for the next automatic use.

 private:
  void OnDestroy() override;
  void TakeItemRow(bool isAuto);
  void SetGrade(int32_t itemGrade);
  void Refresh();
  void TickCoolTime();
  void ShowCoolTime();
  bool UseQuickSlotSkill(bool isAuto);

  bool TakeSelectedItem();
  void Report(bool isAuto);
  void FlipAuto();
  void OnClick_DeleteBtn();

  int32_t SlotObjLV = 0;
  int32_t grade = 0;
  bool SlotIsEquip = false;
  bool SpecailBtn = false;
  bool enableAuto = false;
  bool _IsAuto = false;
  float coolTime = 0;
  float currentCoolTime = 0;
  int lastCooltime = 0;  // In tenths of a second.
  Subscription _Countdown;
  SlotEffect _GradeEffect, _TouchEffect, _SwitchEffect;

  Control<Image> ItemBG{this, "ItemBG"};
  Control<Image> ItemImg{this, "ItemImg"};
  Control<Image> AutoEnable{this, "AutoEnable"};
  Control<Image> CoolTimeImg{this, "CoolTimeImg"};
  Control<Image> SelectEffectTarget{this, "SelectEffectTarget", kOptional};
  Control<Text> CoolTimeText{this, "CoolTimeText"};
  Control<Text> ItemCount{this, "ItemCount"};
  Control<Text> ItemLv{this, "ItemLv"};
  Control<SceneObject> ItemEquip{this, "ItemEquip"};
  Control<SceneObject> AutoEffect{this, "AutoEffect"};
  Control<SceneObject> InsertOkEffect{this, "InsertOkEffect"};
  Control<Button> DeleteBtn{this, "DeleteBtn", &QuickSlotView::OnClick_DeleteBtn};
};

}  // namespace farland
