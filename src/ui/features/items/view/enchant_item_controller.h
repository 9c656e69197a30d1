#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/routine.h"
#include "protocol/messages/enums.h"
#include "protocol/packet_id.h"
#include "ui/features/items/view/item_container.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

class EnchantResultBox;
class ViewItemSlot;

// A slot of the enchant window's lists: selecting one names its item beside it.
class EnchantItemSlot : public ItemSlot {
 public:
  void SetItemNamePopup();

 protected:
  void ChangeSelect() override;
  virtual std::string SelectedCaption() const;
};

// One line of what the next level changes: before and after.
class EnchantChangeStatsView : public Component {
 public:
  // What a line says before the step and after it.
  void SettingView(const std::pair<std::string, std::string>& change);

 private:
  Control<Text> _EnchantChangeStatsBeforeText{this, "Before"};
  Control<Text> _EnchantChangeStatsAfterText{this, "After"};
};

// Raises the level of one piece of equipment with a scroll. The outcome is the server's; a risky attempt keeps it
// in a closed box until the player opens it, and only then is it written to the item store.
class EnchantItemController : public Window<EnchantItemController, UIType::FULL> {
 public:
  // Open with the selection of the equipment panel (isLeft) or of the bag.
  void OnEnchanWindow(bool value, bool isLeft = false);
  // From the character window, on its chosen worn piece; the character window stays open beneath.
  void OnEquipmentEnchanWindow(bool value);
  void OpenEnchantLinkMenu();
  bool GetOpen() const { return Opened(); }

  // What is shown of an item: a scroll sets the scroll, anything else the equipment.
  void EquipmentEnchant(int32_t itemIndex, int64_t itemSeq);

  // For the tutorial.
  Ref<ItemSlot> FindEquipmentByIndex(int32_t itemIndex) const;
  void ScrollLock(bool value);

  // True from the sending of an attempt until its result is in the item store; count-ups wait for it.
  static bool IsEnchantRequest() { return InstanceExists() && Instance()->_IsEnchantRequest; }
  // The tend tree's level-up holds them too.

  // Whether an attempt's outcome is yet to be seen: sent and unanswered, or its effect, its banner or its box still on
  // show in the open window.
  static bool IsShowingResult() { return InstanceExists() && Instance()->ShowsResult(); }

  // Writes the remembered result into the store and refreshes the lists and the frame.
  void UpdateEnchantUI();

  EnchantResult LastResult() const { return _resultType; }
  const std::string& SuccessPer() const { return _SuccessPer; }
  uint32_t CostValue() const { return _CostValue; }

 private:
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;

  void InitEnchant();
  void SubrscribeSlot();
  void ApplyResult();
  void ClearRememberedResult();

  // Lists.
  void MakeEquipmentInven();
  void MakeScrollInven();
  void MakeList(CustomInventory& list, bool scrolls);
  void RefreshList(CustomInventory& list, bool scrolls);
  void EquipmentClick(const Ref<BaseItemSlot>& slot);
  void ScrollClick(const Ref<BaseItemSlot>& slot);
  void SelectEquipmentTap();
  void SelectScrollTap();
  void ShowEquipmentList();
  void ShowScrollList();
  void SetSelectEquipment(Ref<ItemSlot> slot);
  void SetSelectScroll(Ref<ItemSlot> slot);

  // The frame.
  void SetEquipment(Ref<ItemSlot> slot, bool update);
  void SetScroll(Ref<ItemSlot> slot);
  void ClearEquipment();
  void ClearScroll();
  void CheckEmptySlot();
  void OnBeforeNextObj(bool value);
  void SetStepTexts(int32_t level);
  void ViewEnchantData();
  void ViewLevel(int32_t level, bool preview);
  void OpenSuccessPer();
  void CheckDefenceDestroy(bool isSafe, double percentage, int32_t preventItem, int64_t preventCost);
  void ShowProtectionCount(int64_t have);
  void ShowPaidCounts();
  void SetCost(std::string text);
  void ClearChangeLists();
  void OnNotice(std::string text);
  Routine ClearNotice();

  // Sending.
  void DoEnchant();
  void ReqEnchant();
  void OnEnchantAck(const STC_USE_ENCHANT_ACK& ack);
  void EndRequest();

  // The presentation of a result.
  void PlayEnchantEffect(EnchantResult result, int32_t itemLevel);
  Routine EnchantEffect(EnchantResult result, int32_t itemLevel);
  void ShowResultBanner(EnchantResult result);
  Routine ResultBanner(Ref<SceneObject> banner);
  void CloseResultEffect();
  void OnClick_Btn_EffectSkip();
  void OnResultBoxClosed(EnchantResult result);
  bool ShortForm() const;
  bool ShowsResult() const;

  void OnClick_EquipmentTab(bool on);
  void OnClick_ScrollTab(bool on);
  void OnClick_BigSlot(const Ref<BaseItemSlot>&);
  void OnClick_ScrollRemove();
  void OnClick_Detail();
  void BeforeLvClick();
  void NextLvClick();

  CustomInventory& EquipmentInventory() const { return *_EquipmentInven; }
  CustomInventory& ScrollInventory() const { return *_ScrollInven; }

  Control<Toggle> _EquipToggle{this, "EquipTab", &EnchantItemController::OnClick_EquipmentTab};
  Control<Toggle> _ScrollToggle{this, "ScrollTab", &EnchantItemController::OnClick_ScrollTab};
  Control<CustomInventory> _EquipmentInven{this, "EquipmentList"};
  Control<CustomInventory> _ScrollInven{this, "ScrollList"};
  Control<ItemSlot> _EquipmenSlot{this, "EquipmentSlot"};
  Control<ViewItemSlot> _ScrollImg{this, "ScrollSlot"};
  Control<Text> _ScrollCount{this, "ScrollCount"};
  Control<Button> _Btn_ScrollRemove{this, "ScrollRemove", &EnchantItemController::OnClick_ScrollRemove};
  Control<Text> _EquipmentName{this, "EquipmentName"};
  Control<Text> _EquipmentLV{this, "EquipmentLV"};
  Control<SceneObject> _EquipmentEquip{this, "EquipmentWorn"};
  Control<SceneObject> _EffectSetItem{this, "SetEffect"};
  using ChangeRows = BoundList<EnchantChangeStatsView>;
  ChangeRows _EnchantChangeParent{this, "StatChanges", "ui/items/enchant_change_row"};
  Control<SceneObject> _StatChangesHeading{this, "StatChangesHeading"};
  // The step itself stands centred over the lines of what it changes.
  ChangeRows _ChangeLvParent{this, "LevelChange", "ui/items/enchant_level_row"};
  Control<SceneObject> _ChangeLvObj{this, "Changes"};
  Control<Button> _BeforeLvObj{this, "BeforeLv", &EnchantItemController::BeforeLvClick};
  Control<Button> _NextLvObj{this, "NextLv", &EnchantItemController::NextLvClick};
  Control<Text> _BeforeLvBeforeLvText{this, "BeforeLvFrom"};
  Control<Text> _BeforeLvNextLvText{this, "BeforeLvTo"};
  Control<Text> _NextLvBeforeLvText{this, "NextLvFrom"};
  Control<Text> _NextLvNextLvText{this, "NextLvTo"};
  Control<SceneObject> _BeforeNextNoticeObj{this, "PreviewNotice"};
  Control<Text> _BeforeNextNotice{this, "PreviewNoticeText"};
  Control<Text> _Cost{this, "Cost"};
  Control<SceneObject> _CostIcon{this, "CostIcon"};
  Control<Text> _SuccessPerNotice{this, "SuccessPerNotice"};
  Control<Text> _EmptyNotice{this, "EmptyNotice"};
  Control<Text> _Notice{this, "Notice"};
  Control<Button> _EnchantBtn{this, "EnchantBtn", &EnchantItemController::DoEnchant};
  Control<Button> _Btn_Detail{this, "DetailBtn", &EnchantItemController::OnClick_Detail};
  Control<SceneObject> _DefenceDestroyObj{this, "Protection"};
  Control<ViewItemSlot> _DefenceDestroyItemSlot{this, "ProtectionSlot"};
  Control<Text> _DefenceDestroyItenUseText{this, "ProtectionText"};
  Control<Text> _DefenceDestroyCount{this, "ProtectionCount"};
  Control<Toggle> _Toggle_DefenceDestroy{this, "ProtectionToggle"};
  Control<SceneObject> _TopBlock{this, "TopBlock"};

  // The presentation.
  Control<SceneObject> _EffectEnchantScroll{this, "ScrollEffect"};
  Control<Button> _Btn_EffectSkip{this, "EffectSkip", &EnchantItemController::OnClick_Btn_EffectSkip};
  Control<SceneObject> _EffectEnchantItem{this, "ItemFlash"};
  Control<Toggle> _ToggleSkipEffect{this, "SkipEffect"};
  Control<SceneObject> _Result_Success{this, "BannerSuccess"};
  Control<SceneObject> _Result_Fail{this, "BannerFail"};
  Control<SceneObject> _Result_Destroy{this, "BannerDestroy"};
  Control<EnchantResultBox> _ResultBox{this, "ResultPanel"};

  Ref<ItemSlot> _SelectEquipment, _SelectScroll, _SetEquipment, _SetScroll;
  uint32_t _CostValue = 0;
  int32_t _PreventItem = 0;
  int64_t _PreventCost = 0;
  bool _IsSafeEnchant = false;
  std::string _SuccessPer;
  int32_t _BeforeNextTestValue = 0;
  bool _IsEnchantRequest = false;
  EnchantResult _resultType = EnchantResult::None;
  int64_t _resultItemSeq = -1;
  int32_t _resultItemLevel = 0;
  bool _resultPending = false;  // Known, and not yet written to the store.
  bool _IsSubscribed = false;
  RoutineHandle NoticeEnumerator;

  RoutineHandle EffectSafeEnchantEnumerator;
  RoutineHandle EffectEnumerator;
  SlotEffect _EffectSetItemInst;
};

}  // namespace farland
