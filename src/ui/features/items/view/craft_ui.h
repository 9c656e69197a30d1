/*
 * Declares a full-screen crafting window and the row components for its sub-category, recipe and
 * material lists. Choices narrow from main tab to sub-category to recipe, and the recipe in turn
 * decides the materials, the cost and whether crafting is possible. The window keeps the state
 * shared along that path: the current tab pair, the recipe lists, the amount to make and the
 * cached verdict. Small inline handlers funnel the tab toggles into one method and the raising
 * buttons into another. Result presentation and recipe search are routines, so they can run on
 * across several frames.
 */
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "data/state/item_info.h"
#include "data/tables/groups/production_table.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/routine.h"
#include "protocol/packet_id.h"
#include "ui/features/items/state/craft_book.h"
#include "ui/features/items/view/item_tooltip_elements.h"
#include "ui/framework/bound_list.h"
#include "ui/framework/slot_effect.h"
#include "ui/framework/window.h"

namespace farland {

// These types appear below only as template arguments, references or pointers, so declaring them
// is enough and the header need not pull in their definitions.
class CraftChances;
class ItemSlot;
class ViewItemSlot;

namespace TBL::FLM_Item {
struct Item;
}
namespace TBL::FLM_Unit {
struct CharacterCreate;
}

// One sub-category of the recipe list.
class CraftSubcategoryView : public Component {
 public:
  void SettingView(TBL::TabType subTabType);
  void ShowSelected(bool selected);

 private:
  // Controls are tied to the string given here, not to the member's name. The two often differ, as
  // with _ItemName and "Name" in the views below, so renaming a member leaves its binding alone.
  Control<Text> _Title{this, "Title"};
  Control<SceneObject> _Selected{this, "Selected"};
};

// One recipe, shown by its product.
class CraftItemView : public Component {
 public:
  void SettingView(const CraftRecipe& recipe);
  // Switches the marker and nothing else; the timed highlight is a separate routine, SelectEffect.
  void ShowSelected(bool selected) { _Selected->SetActive(selected); }

 private:
  void OnClick_BgBtn();
  void OnClick_DetailBtn();
  Routine SelectEffect();

  // The click handlers take no arguments, so the row itself has to remember which item it stands
  // for.
  int32_t _ProductIndex = 0;
  Control<Button> _BgBtn{this, "BgBtn", &CraftItemView::OnClick_BgBtn};
  Control<ViewItemSlot> _ItemSlot{this, "Slot"};
  Control<Text> _ItemName{this, "Name"};
  Control<Button> _DetailBtn{this, "DetailBtn", &CraftItemView::OnClick_DetailBtn};
  Control<SceneObject> _Selected{this, "Selected"};
  Control<SceneObject> _DisableImg{this, "Disabled"};
  Control<SceneObject> _SelectEffect{this, "SelectEffect"};
  // A handle is kept because the highlight runs on after the call that started it.
  RoutineHandle _SelectEffectOff;
};

// A material of the chosen recipe against what the bag holds, or the fee.
class CraftNeedItemView : public Component {
 public:
  void SettingView(const CraftNeed& need);

 private:
  Control<ViewItemSlot> _ItemSlot{this, "Slot"};
  Control<Text> _ItemName{this, "Name"};
  Control<Text> _ItemCount{this, "Count"};
  // Shares its member name with the markers of the other two views but is bound to "Check", not
  // "Selected".
  Control<SceneObject> _Selected{this, "Check"};
};

// Makes items from the recipes of the production table, singly or in amounts.
class CraftUI : public Window<CraftUI, UIType::FULL> {
 public:
  static constexpr int kMaxCount = 999;

  using WindowBase::Open;
  // Opens on that tab and sub-tab.
  void Open(TBL::TabType mainTabType, TBL::TabType subTapType);
  // Opens at the recipe of that index.
  void FindCraftItem(int32_t findItem);
  // Plainly for -1, else at that recipe's tab, when there is one.
  static void OpenForProductionLink(int32_t productionLink);

  int32_t MakeItemCount() const { return _MakeItemCount; }
  // Returns 64 bits although the chosen amount has 32, so a caller must bring the value into range
  // before using it as an amount.
  int64_t LargestCraftable() const;
  // Reports the stored verdict without working it out again, so it is as fresh as the last write
  // to _CanCraft.
  bool CanCraftNow() const { return _CanCraft; }
  // The chosen recipe, or none.
  const CraftRecipe* SelectCraftItemView() const { return _CraftItemViewList.Selection(); }

 private:
  void OnMessageStart() override;
  void OnOpened() override;
  void OnClosed() override;
  void ShowTabs(TBL::TabType mainTabType, TBL::TabType subTapType);

  void Initialise();
  void RefreshSpecialTabs();
  void ChooseMainTab(TBL::TabType type);
  void BuildSubCategories();
  void ChooseFirstSubCategory();
  void SelectSubCategory(int index);
  void SetSelectSubcategory(int index);
  void BuildRecipeList();
  void RefreshCraftable();
  void ChooseFirstItem();
  void SelectCraftItem(int index);
  void SetSelectCraftItem(int index);

  void BuildClassFilter();
  void ApplyClassFilter(int option);

  void BuildDetail();
  void ClearDetail();
  void DetailUpdate();
  bool NeedsMet() const;
  void EvaluateCraftBtn();
  void DisableAll();
  void SetMakeItemCount(int32_t count);
  bool AmountCheck() const;
  // Shared by the buttons that raise the amount, which pass 1, 10 or 50; lowering and resetting
  // have handlers of their own.
  void RaiseAmount(int32_t step);

  void ReqProduction();
  void OnProductionAck(const STC_ITEM_PRODUCTION_ACK& ack);
  // False when the item is unknown and no result sequence started.
  bool ShowResult(int32_t itemIndex, int64_t addCount);
  // The reference is taken by value because a coroutine copies its parameters into its frame,
  // where the panel stays reachable after each suspension.
  Routine ResultSequence(Ref<SceneObject> panel);
  void StopResult();
  void FillStatGrid(const TBL::FLM_Item::Item& item);
  void OpenChances();
  Routine SearchSequence(int32_t findItem);
  void CreateEffects();

  // The frame closes it; the way back from a detour to a shop is this button's alone.
  void OnClick_CloseBtn();
  void OnClick_DoCraftBtn();
  void OnClick_ItemDetailDownBtn();
  void OnClick_ItemDetailUpBtn() { RaiseAmount(1); }
  void OnClick_ResetBtn();
  void OnClick_Add10tBtn() { RaiseAmount(10); }
  void OnClick_Add50tBtn() { RaiseAmount(50); }
  void OnClick_CheckGetItemBtn() { OpenChances(); }
  void OnClick_CompleteNotEquipCloseBtn();
  void OnClick_CompleteEquipCloseBtn();
  // The six toggle handlers below differ just in the tab they pass. They hand on the flag
  // unfiltered, so this method hears of a toggle going off as well as on, and one change of tab
  // can bring two calls.
  void OnValueChanged_Tab(bool on, TBL::TabType type);
  void OnValueChanged_WeaponToggle(bool on) { OnValueChanged_Tab(on, TBL::TabType_Weapon); }
  void OnValueChanged_ArmorToggle(bool on) { OnValueChanged_Tab(on, TBL::TabType_Armor); }
  void OnValueChanged_AccessoryToggle(bool on) { OnValueChanged_Tab(on, TBL::TabType_Accessory); }
  void OnValueChanged_EtcToggle(bool on) { OnValueChanged_Tab(on, TBL::TabType_Etc); }
  // The event and limit toggles stand for their first tab type, Event1 and Limited1.
  void OnValueChanged_EventToggle(bool on) { OnValueChanged_Tab(on, TBL::TabType_Event1); }
  void OnValueChanged_LimitToggle(bool on) { OnValueChanged_Tab(on, TBL::TabType_Limited1); }

  Control<Button> _CloseBtn{this, "CloseBtn", &CraftUI::OnClick_CloseBtn};
  // A tab to open at, in place of the first.
  std::optional<std::pair<TBL::TabType, TBL::TabType>> _OpeningAt;
  Control<Toggle> _WeaponToggle{this, "WeaponToggle", &CraftUI::OnValueChanged_WeaponToggle};
  Control<Toggle> _ArmorToggle{this, "ArmorToggle", &CraftUI::OnValueChanged_ArmorToggle};
  Control<Toggle> _AccessoryToggle{this, "AccessoryToggle", &CraftUI::OnValueChanged_AccessoryToggle};
  Control<Toggle> _EtcToggle{this, "EtcToggle", &CraftUI::OnValueChanged_EtcToggle};
  Control<Toggle> _EventToggle{this, "EventToggle", &CraftUI::OnValueChanged_EventToggle};
  Control<Toggle> _LimitToggle{this, "LimitToggle", &CraftUI::OnValueChanged_LimitToggle};
  BoundList<CraftSubcategoryView> _CraftSubcategoryViewList{this, "SubCategories", "ui/items/craft_subcategory"};
  BoundList<CraftItemView> _CraftItemViewList{this, "Recipes", "ui/items/craft_recipe"};
  Control<Dropdown> _ClassFilterDropdown{this, "ClassFilter"};
  Control<Text> _ItemDetailName{this, "DetailName"};
  Control<ViewItemSlot> _ItemSlot{this, "DetailSlot"};
  Control<SceneObject> _ItemDetailCountObj{this, "AmountBox"};
  Control<Text> _ItemDetailCount{this, "CraftCount"};
  Control<Button> _ItemDetailDownBtn{this, "ItemDetailDownBtn", &CraftUI::OnClick_ItemDetailDownBtn};
  Control<Button> _ItemDetailUpBtn{this, "ItemDetailUpBtn", &CraftUI::OnClick_ItemDetailUpBtn};
  Control<Button> _ResetBtn{this, "ResetBtn", &CraftUI::OnClick_ResetBtn};
  Control<Button> _Add10tBtn{this, "Add10tBtn", &CraftUI::OnClick_Add10tBtn};
  Control<Button> _Add50tBtn{this, "Add50tBtn", &CraftUI::OnClick_Add50tBtn};
  BoundList<CraftNeedItemView> _CraftNeedItemViewList{this, "NeedItems", "ui/items/craft_need_row"};
  Control<Text> _CraftCost{this, "CraftCost"};
  Control<Button> _DoCraftBtn{this, "DoCraftBtn", &CraftUI::OnClick_DoCraftBtn};
  // Bound without a click handler, unlike _DoCraftBtn.
  Control<Button> _CraftDisableBtn{this, "CraftDisableBtn"};
  Control<Button> _CheckGetItemBtn{this, "CheckGetItemBtn", &CraftUI::OnClick_CheckGetItemBtn};
  Control<CraftChances> _Chances{this, "Chances"};
  // There are two sets of result controls, one for products that are not equipment and one for
  // equipment. The second adds category, stats and description, so a change to the shared parts
  // has to be made in both.
  Control<SceneObject> _CompleteNotEquip{this, "CompleteNotEquip"};
  Control<ItemSlot> _CompleteNotEquipItemSlot{this, "CompleteNotEquipSlot"};
  Control<Text> _CompleteNotEquipItemText{this, "CompleteNotEquipText"};
  Control<Text> _CompleteNotEquipNormalSuccCount{this, "CompleteNotEquipNormal"};
  Control<Text> _CompleteNotEquipBigSuccCount{this, "CompleteNotEquipBig"};
  Control<SceneObject> _CompleteNotEquipEffect{this, "CompleteNotEquipEffect"};
  Control<Button> _CompleteNotEquipCloseBtn{this, "CompleteNotEquipCloseBtn",
                                            &CraftUI::OnClick_CompleteNotEquipCloseBtn};
  Control<SceneObject> _CompleteEquip{this, "CompleteEquip"};
  Control<ItemSlot> _CompleteEquipItemSlot{this, "CompleteEquipSlot"};
  Control<Text> _CompleteEquipItemName{this, "CompleteEquipName"};
  Control<Text> _CompleteEquipItemCategory{this, "CompleteEquipCategory"};
  // Takes its layout from the element type itself, while the other lists name theirs by path.
  BoundList<ItemTooltipStatusElement> _ItemDataGrid{this, "CompleteEquipStats", ItemTooltipStatusElement::kLayout};
  Control<Text> _CompleteEquipDesc{this, "CompleteEquipDesc"};
  Control<Text> _CompleteEquipNormalSuccCount{this, "CompleteEquipNormal"};
  Control<Text> _CompleteEquipBigSuccCount{this, "CompleteEquipBig"};
  Control<SceneObject> _CompleteEquipEffect{this, "CompleteEquipEffect"};
  Control<Button> _CompleteEquipCloseBtn{this, "CompleteEquipCloseBtn", &CraftUI::OnClick_CompleteEquipCloseBtn};
  Control<SceneObject> _Effect_CraftStart{this, "CraftStartEffect"};
  Control<SceneObject> _BgEffectParent{this, "BgEffect"};
  Control<SceneObject> _BlockScreenObj{this, "BlockScreen"};

  // The starting tab and sub-tab belong together: dagger is a sub-tab of weapon. Changing one
  // without the other would leave a pair that does not match.
  TBL::TabType _CraftType = TBL::TabType_Weapon;
  TBL::TabType _CraftSubType = TBL::TabType_Weapon_Dagger;
  // Starts at one rather than zero, so the amount is a valid one before any button is pressed.
  int32_t _MakeItemCount = 1;
  int32_t _MakeCostItem = -1;
  // Held in 64 bits because a price times an amount soon leaves 32: 3,000,000 times 999 is
  // 2,997,000,000, past the limit of 2,147,483,647.
  int64_t _MakeCost = 0;
  int32_t _BigSuccessCount = 0;
  // False at the start, so CanCraftNow refuses until something has been evaluated.
  bool _CanCraft = false;
  // The recipes of the chosen sub-category, and those that the class filter lets through, in the table's order of
  // listing; the list shows them craftable first.
  std::vector<CraftRecipe> _All, _Listed;
  // Holds its own copies of the needs, so the list does not depend on the recipe object staying
  // where it is.
  std::vector<CraftNeed> _ReservationNeedItemList;
  // Plain pointers that own nothing; the rows they point to must outlive this list.
  std::vector<const TBL::FLM_Unit::CharacterCreate*> _ClassOptions;
  bool isLoadedResource = false;
  bool isMakeListDone = false;
  bool isFindItemStart = false;
  // Members are destroyed in reverse order, so the routine handles and effects from here on go
  // before the controls declared above them.
  RoutineHandle CraftStartEffectEnumerator;
  RoutineHandle _Search;
  SlotEffect _CraftStartEffect, _CompleteEquipEffectInst, _CompleteNotEquipEffectInst, _BgEffect;
};

}  // namespace farland
