#pragma once

#include <cstdint>

#include "foundation/singleton.h"
#include "ui/features/items/view/quick_slot_view.h"

namespace farland {

class MenuOpenCloseManager;
class SnapScroll;

// The quick-slot bar and its setting view, which show the same slots. A change shows at once and is sent to the
// server, which keeps the assignment; a refusal is not rolled back.
class QuickSlotController : public SingletonClassWithoutDontDestroy<QuickSlotController> {
 public:
  static constexpr int MAX_SLOT = 43;

  QuickSlotController();

  // Fills a slot of both rows without telling the server.
  void AddQuickSlot(int slotIndex, QuickSlotType slotType, int64_t itemSeq, int32_t itemIndex, bool isAuto);
  void ReqQuickSlot(int slotNumber, int32_t itemIndex, int64_t itemSeq, QuickSlotType slotType, bool isAuto);
  void ReqRemoveSlot(int slotNumber);

  // Items of one kind share their cooldown.
  void UpdateCoolTime(TBL::ItemType itemType, float coolTime);
  bool CheckAutoUse(int slotindex, bool isAuto) const;
  void UpdateBehavior(float time) { LastBehaviorTime = time; }

  // Toggles the setting view.
  void OpenQuickSetting();
  void OnClick_Close();
  bool IsOpenQuickSetting() const { return SettingObject->ActiveSelf(); }
  void OnInsertOkEffect(bool value);
  void OnSelectLock(bool value) { QuickSlotSelectSlotLock = value; }
  void OnQuickSlotListScroll(bool value);
  void MoveScrollPageAndLock(int number);

  // For the tutorial: a free slot of the pages in view, and one of the setting view.
  Ref<QuickSlotView> GetEmptySlot() const;
  Ref<SceneObject> GetSettingQuickSlot() const;
  // -1 when the bar lacks the item.
  int64_t GetSlotItemCount(int32_t itemIndex) const;

  void Configure(LayoutReader& reader) override;

  Controls<QuickSlotView> quickSlotViewList{this, "QuickBar"};
  Controls<QuickSlotView> settingSlotViewList{this, "SettingSlots"};
  bool QuickSlotDeleteLock = false;
  bool QuickSlotSelectSlotLock = false;
  bool QuickSlotDragLock = false;
  int PressSlotIndex = -1;  // The slot that is held down.

 private:
  void OnCreate() override;
  void OnStart() override;
  bool HasSlot(int number) const { return number >= 0 && number < quickSlotViewList.Count(); }
  template <class F>
  void ForBothRows(int number, F change);
  template <class F>
  void ForItemSlots(int64_t itemSeq, F change);
  void OnItemAdded(const ItemInfo& item);
  void HideSetting() { SettingObject->SetActive(false); }

  void CheckAutoSlot();
  bool CheckAutoUseItem(const QuickSlotView& slot, bool isAuto) const;
  bool CheckAutoUseSkill(bool isAuto) const;
  bool IsIdle() const;

  float LastBehaviorTime = 0;
  Control<SnapScroll> _Pager01, _Pager02;
  Control<SceneObject> SettingObject{this, "QuickSetting/Base"};
  Control<Button> CloseSetting;
  Control<MenuOpenCloseManager> menuOpenCloseManager{this, "QuickSetting"};
};

}  // namespace farland
