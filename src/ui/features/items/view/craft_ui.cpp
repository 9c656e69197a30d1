#include "ui/features/items/view/craft_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/state/ability_data.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/row_item_entries.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/npc_taps.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/growth.h"
#include "rules/ability_rules.h"
#include "rules/item_classes.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "support/log.h"
#include "support/text_format.h"
#include "ui/features/character/view/character_ui_controller.h"
#include "ui/features/items/view/craft_chances.h"
#include "ui/features/items/view/item_slot.h"
#include "ui/features/items/view/item_tooltip_elements.h"
#include "ui/features/items/view/item_tooltip_ui_controller.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/tutorial_event.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

using Recipe = TBL::FLM_Production::NormalProduction;
using ItemRow = TBL::FLM_Item::Item;

constexpr Color kMet{1, 1, 1, 1}, kUnmet{1, 0, 0, 1};
constexpr Color kTitleOn{1, 1, 1, 1};

const auto& AllRecipes() { return TBL::FLM_Production::RootObject::root().NormalProduction; }

Checked<const ItemRow> MainProduct(const Recipe& recipe) {
  const uint32_t index = TableManager::GetNormalRandomProductionTopIndex(recipe.ReseultBonusIndex);
  return index ? TableManager::GetItem(index) : nullptr;
}

std::string ClassText(const ItemRow& item) {
  if (EveryClassMayEquip(item)) return ToLocales("TabType_SkillCommon");
  std::vector<std::string> names;
  if (item.IsEquipFighter) names.push_back(ToLocales("ClassType_Fighter"));
  if (item.IsEquipGunner) names.push_back(ToLocales("ClassType_Gunner"));
  if (item.IsEquipDancer) names.push_back(ToLocales("ClassType_Dancer"));
  if (item.IsEquipDoctor) names.push_back(ToLocales("ClassType_Doctor"));
  return fmt::format("{}", fmt::join(names, ","));
}

int64_t FeeStack(int32_t feeItem) {
  const auto stack = ItemManager::Instance()->GetItemByIndex(feeItem);
  return stack ? stack->ItemAmount : -1;
}

}  // namespace

// ---------------------------------------------------------------- the entries

void CraftSubcategoryView::Setting(TBL::TabType subTabType) {
  _SubTapType = subTabType;
  _Title->SetText(ToLocales(EnumName(subTabType)));
}

void CraftSubcategoryView::SetSelected(bool selected) {
  _Selected->SetActive(selected);
  _Title->SetColor(selected ? kTitleOn : ThemeColor("muted"));
}

void CraftSubcategoryView::OnClick_BgBtn() {
  if (const auto craft = CraftUI::Instance()) craft->SelectSubCategory(*this);
}

void CraftItemView::Setting(const Recipe& recipe, const ItemRow& product) {
  NormalProductionTable = &recipe;
  ItemTable = &product;
  _ItemSlot->Init({}, 0, 0, static_cast<int32_t>(product.Index));
  _ItemName->SetText(Helpers::GetItemName(TableManager::GetItem(product.Index), 0));
}

void CraftItemView::SetCraftable(bool craftable) {
  IsCanCraft = craftable;
  Object().SetName(
      fmt::format("{}_{:03}_{}", craftable ? 1 : 2, NormalProductionTable->Order, NormalProductionTable->Index));
  _DisableImg->SetActive(!craftable);
  _ItemSlot->OnDisableSlot(!craftable);
}

void CraftItemView::OnClick_BgBtn() {
  if (const auto craft = CraftUI::Instance()) craft->SelectCraftItem(*this);
  _SelectEffectOff.Stop();
  _SelectEffect->SetActive(false);
  _SelectEffect->SetActive(true);
  _SelectEffectOff = StartRoutine(SelectEffect());
}

Routine CraftItemView::SelectEffect() {
  co_await Seconds(0.5f);
  _SelectEffect->SetActive(false);
}

void CraftItemView::OnClick_DetailBtn() {
  const auto tooltips = ItemTooltipUIController::Instance();
  if (ItemTable && tooltips) tooltips->OpenItemTooltipCenter(static_cast<int32_t>(ItemTable->Index), 0, -1, false);
}

void CraftNeedItemView::SetMaterial(int32_t index, int32_t level, int64_t countPerUnit, int64_t amount,
                                    std::vector<Shared<ItemInfo>>& reserved) {
  _IsNeedItem = true;
  _ItemIndex = index;
  _ItemLevel = level;
  _ItemNeedCount = countPerUnit;
  const auto row = TableManager::GetItem(index);
  if (!row) return ShowMet(false);
  _ItemSlot->Init({}, level, 0, index);
  _ItemName->SetText(Helpers::GetItemName(row, level));
  _ItemInfo = ItemManager::Instance()->GetItemUseable(index, level, countPerUnit * amount, reserved);
  if (_ItemInfo &&
      std::ranges::none_of(reserved, [&](const auto& each) { return each->ItemSeq == _ItemInfo->ItemSeq; }))
    reserved.push_back(_ItemInfo);
  UpdateFor(amount);
}

void CraftNeedItemView::SetFee(int32_t index, int64_t feePerUnit) {
  _IsNeedItem = false;
  _ItemIndex = index;
  _ItemNeedCount = feePerUnit;
  if (const auto row = TableManager::GetItem(index)) {
    _ItemSlot->Init({}, 0, 0, index);
    _ItemName->SetText(Helpers::GetItemName(row, 0));
  }
  _ItemHaveCount = std::max<int64_t>(0, FeeStack(index));
}

void CraftNeedItemView::UpdateFor(int64_t amount) {
  const int64_t need = _ItemNeedCount * amount;
  if (!_IsNeedItem) {
    _ItemCount->SetText(fmt::format("{}/{}", Helpers::ChangeMoney(_ItemHaveCount), Helpers::ChangeMoney(need)));
    return ShowMet(_ItemHaveCount >= need);
  }
  if (!TableManager::GetItem(_ItemIndex)) return ShowMet(false);
  const int64_t have = ItemManager::Instance()->GetItemUseableTotal(_ItemIndex, _ItemLevel);
  _ItemCount->SetText(fmt::format("{}/{}", have, need));
  // Met only when one stack holds the whole need.
  ShowMet(_ItemInfo && _ItemInfo->ItemLevel == _ItemLevel && _ItemInfo->ItemAmount >= need);
}

void CraftNeedItemView::ShowMet(bool met) {
  _IsHave = met;
  _ItemCount->SetColor(met ? kMet : kUnmet);
  _Selected->SetActive(met);
}

FARLAND_COMPONENT(CraftSubcategoryView);
FARLAND_COMPONENT(CraftItemView);
FARLAND_COMPONENT(CraftNeedItemView);

// ---------------------------------------------------------------- opening

void CraftUI::OnMessageStart() {
  _ClassFilterDropdown->Listen(this, [this](int option) { ApplyClassFilter(option); });
  BuildClassFilter();
  RefreshSpecialTabs();
}

void CraftUI::OpenForProductionLink(int32_t productionLink) {
  const auto craft = Instance();
  if (!craft) return;
  if (productionLink == -1) return craft->Open();
  if (const auto recipe = TableManager::GetNormalProduction(productionLink))
    craft->Open(recipe->TabType, recipe->SubTabType);
}

void CraftUI::OnClosed() {
  _BgEffect.Clear();
  isMakeListDone = false;
  isFindItemStart = false;
}

void CraftUI::OnOpened() {
  CreateEffects();
  if (const auto services = ServiceManager::Instance()) services->EventLog().Log("click_craft");
  if (const auto tabs = std::exchange(_OpeningAt, std::nullopt)) return ShowTabs(tabs->first, tabs->second);
  Initialise();
  Publish(TutorialEvent{TutorialType::OPENCRAFT});
}

void CraftUI::Initialise() {
  SetMakeItemCount(1);
  _ReservationNeedItemList.clear();
  _CompleteNotEquip->SetActive(false);
  _CompleteEquip->SetActive(false);
  _Chances->Hide();
  RefreshSpecialTabs();
  _CraftSubType = TBL::TabType_Weapon_Dagger;
  // Built once, whether or not the toggle was on already.
  ChooseMainTab(TBL::TabType_Weapon);
  _WeaponToggle->SetOnSilently(true);
  StopResult();
  _BlockScreenObj->SetActive(false);
}

void CraftUI::CreateEffects() {
  if (!std::exchange(isLoadedResource, true)) {
    _CraftStartEffect.Show("effect_craft", *_Effect_CraftStart);
    _CompleteEquipEffectInst.Show("effect_enchant_try", *_CompleteEquipEffect);
    _CompleteNotEquipEffectInst.Show("effect_enchant_try", *_CompleteNotEquipEffect);
  }
  if (!_BgEffect.Instance()) _BgEffect.Show("effect_ui_fire_seed_blue_00", *_BgEffectParent);
}

void CraftUI::Open(TBL::TabType mainTabType, TBL::TabType subTapType) {
  _OpeningAt = {mainTabType, subTapType};
  WindowBase::Open();
}

void CraftUI::ShowTabs(TBL::TabType mainTabType, TBL::TabType subTapType) {
  SetMakeItemCount(1);
  _ReservationNeedItemList.clear();
  _CompleteNotEquip->SetActive(false);
  _CompleteEquip->SetActive(false);
  RefreshSpecialTabs();

  _CraftType = mainTabType;
  Toggle* toggle = nullptr;
  switch (mainTabType) {
    case TBL::TabType_Weapon: toggle = &*_WeaponToggle; break;
    case TBL::TabType_Armor: toggle = &*_ArmorToggle; break;
    case TBL::TabType_Accessory: toggle = &*_AccessoryToggle; break;
    case TBL::TabType_Etc: toggle = &*_EtcToggle; break;
    case TBL::TabType_Event: toggle = &*_EventToggle; break;
    case TBL::TabType_Limited: toggle = &*_LimitToggle; break;
    default: break;
  }
  if (toggle && !toggle->IsOn()) toggle->SetOn(true);
  BuildSubCategories();
  SetMakeItemCount(1);
  DetailUpdate();

  _CraftSubType = subTapType;
  if (_CraftSubcategoryViewList.empty()) {
    SetSelectSubcategory(nullptr);
  } else {
    for (const auto& entry : _CraftSubcategoryViewList) {
      if (entry->_SubTapType == subTapType) {
        SetSelectSubcategory(entry);
        break;
      }
    }
  }
  _SubCategories->ScrollToStart();
  _Effect_CraftStart->SetActive(false);
  _BlockScreenObj->SetActive(false);
  StopResult();
}

void CraftUI::FindCraftItem(int32_t findItem) {
  const auto recipe = TableManager::GetNormalProduction(findItem);
  if (!recipe) return;
  isMakeListDone = false;
  isFindItemStart = true;
  Open(recipe->TabType, recipe->SubTabType);
  _ClassFilterDropdown->SetValueSilently(0);
  ApplyClassFilter(0);
  isMakeListDone = true;
  _Search.Stop();
  _Search = StartRoutine(SearchSequence(findItem));
}

Routine CraftUI::SearchSequence(int32_t findItem) {
  Ref<CraftItemView> found;
  size_t position = 0;
  for (size_t i = 0; i < _CraftItemViewList.size(); ++i) {
    const auto& entry = _CraftItemViewList[i];
    if (findItem >= 0 && entry->ItemTable && std::cmp_equal(entry->ItemTable->Index, findItem)) {
      found = entry;
      position = i;
      break;
    }
  }
  SetMakeItemCount(1);
  DetailUpdate();
  SetSelectCraftItem(found);
  co_await Until([this] { return isMakeListDone; });
  co_await NextFrame();
  if (found) {
    const float cell = 136;
    const float y = cell * static_cast<float>(position) >= cell * static_cast<float>(_CraftItemViewList.size())
                        ? cell * static_cast<float>(position - 1)
                        : cell * static_cast<float>(position);
    _Recipes->SetPosition({0, y});
  }
  isFindItemStart = false;
}

// ---------------------------------------------------------------- tabs and lists

void CraftUI::RefreshSpecialTabs() {
  bool event = false, limited = false;
  for (const auto& recipe : AllRecipes()) {
    event |= recipe.TabType == TBL::TabType_Event1;
    limited |= recipe.TabType == TBL::TabType_Limited1;
  }
  _EventToggle->SetActive(event);
  _EventToggle->SetInteractable(event);
  _LimitToggle->SetActive(limited);
  _LimitToggle->SetInteractable(limited);
}

void CraftUI::OnValueChanged_Tab(bool on, TBL::TabType type) {
  if (on) ChooseMainTab(type);
}

void CraftUI::ChooseMainTab(TBL::TabType type) {
  _CraftType = type;
  BuildSubCategories();
  // The limited tab lists and tests the same tab type; its order of steps differs only in when the detail follows.
  if (type == TBL::TabType_Limited1) ChooseFirstSubCategory();
  SetMakeItemCount(1);
  DetailUpdate();
  if (type != TBL::TabType_Limited1) ChooseFirstSubCategory();
}

void CraftUI::BuildSubCategories() {
  _SubCategories->Content().DestroyChildren();
  _CraftSubcategoryViewList.clear();
  for (const auto& recipe : AllRecipes()) {
    if (recipe.TabType != _CraftType) continue;
    const bool known = std::ranges::any_of(_CraftSubcategoryViewList,
                                           [&](const auto& entry) { return entry->_SubTapType == recipe.SubTabType; });
    if (known) continue;
    auto& entry = Instantiate<CraftSubcategoryView>("ui/items/craft_subcategory", &_SubCategories->Content());
    entry.Setting(recipe.SubTabType);
    entry.SetSelected(false);
    _CraftSubcategoryViewList.emplace_back(entry);
  }
  _ClassFilterDropdown->SetActive(!_CraftSubcategoryViewList.empty());
}

void CraftUI::ChooseFirstSubCategory() {
  SetSelectSubcategory(_CraftSubcategoryViewList.empty() ? nullptr : _CraftSubcategoryViewList.front());
  _SubCategories->ScrollToStart();
}

void CraftUI::SelectSubCategory(CraftSubcategoryView& view) {
  SetMakeItemCount(1);
  DetailUpdate();
  SetSelectSubcategory(&view);
  RefreshCraftable();
}

void CraftUI::SetSelectSubcategory(Ref<CraftSubcategoryView> view) {
  SelectCraftSubcategoryView = view;
  if (!view) {
    _Recipes->Content().DestroyChildren();
    _CraftItemViewList.clear();
    return ClearDetail();
  }
  _CraftSubType = view->_SubTapType;
  for (const auto& entry : _CraftSubcategoryViewList) entry->SetSelected(entry->_SubTapType == _CraftSubType);
  BuildRecipeList();
}

void CraftUI::BuildRecipeList() {
  _Recipes->Content().DestroyChildren();
  _CraftItemViewList.clear();
  std::vector<const Recipe*> rows;
  for (const auto& recipe : AllRecipes()) rows.push_back(&recipe);
  std::ranges::reverse(rows);
  std::vector<std::pair<const Recipe*, const ItemRow*>> listed;
  for (const Recipe* recipe : rows) {
    if (recipe->IsHide || recipe->TabType != _CraftType || recipe->SubTabType != _CraftSubType) continue;
    if (const auto product = MainProduct(*recipe)) listed.emplace_back(recipe, &*product);
  }
  std::ranges::stable_sort(listed, {}, [](const auto& entry) { return entry.first->Order; });
  for (const auto& [recipe, product] : listed) {
    auto& entry = Instantiate<CraftItemView>("ui/items/craft_recipe", &_Recipes->Content());
    entry.Setting(*recipe, *product);
    _CraftItemViewList.emplace_back(entry);
  }
  if (!isFindItemStart) _Recipes->ScrollToStart();
  RefreshCraftable();
  if (_CraftItemViewList.empty()) {
    _ClassFilterDropdown->SetActive(false);
    return ChooseFirstItem();
  }
  _ClassFilterDropdown->SetActive(true);
  ApplyClassFilter(_ClassFilterDropdown->Value());
}

bool CraftUI::CanCraft(const Recipe& recipe) const { return ItemManager::Instance()->CanCraft(recipe); }

void CraftUI::RefreshCraftable() {
  for (const auto& entry : _CraftItemViewList) {
    if (entry->Object().ActiveInHierarchy()) entry->SetCraftable(CanCraft(*entry->NormalProductionTable));
  }
  SceneObject& content = _Recipes->Content();
  auto children = content.GetAllInChildren<CraftItemView>();
  std::ranges::stable_sort(children, {}, [](const auto& view) { return view->Object().Name(); });
  for (size_t i = 0; i < children.size(); ++i) children[i]->Object().SetSiblingIndex(static_cast<int>(i));
}

void CraftUI::ChooseFirstItem() {
  if (isFindItemStart) return;
  Ref<CraftItemView> first, craftable;
  for (const auto& entry : _CraftItemViewList) {
    if (!entry->Object().ActiveInHierarchy()) continue;
    if (!first) first = entry;
    if (entry->IsCanCraft && !craftable) craftable = entry;
  }
  SetSelectCraftItem(craftable ? craftable : first);
  _Recipes->ScrollToStart();
  // A list that the class filter emptied says so, where the sub-categories beside it hold the class's recipes.
  _NoRecipes->SetActive(!first);
}

void CraftUI::SelectCraftItem(CraftItemView& view) {
  SetMakeItemCount(1);
  DetailUpdate();
  SetSelectCraftItem(&view);
}

void CraftUI::SetSelectCraftItem(Ref<CraftItemView> view) {
  SelectCraftItemView = view;
  _CheckGetItemBtn->SetInteractable(static_cast<bool>(view));
  if (!view) return ClearDetail();
  for (const auto& entry : _CraftItemViewList) {
    if (!entry->ItemTable) continue;
    const bool chosen = entry->NormalProductionTable->Index == view->NormalProductionTable->Index;
    entry->SetSelected(chosen);
  }
  BuildDetail();
}

// ---------------------------------------------------------------- the class filter

void CraftUI::BuildClassFilter() {
  std::vector<std::string> labels{ToLocales("PVPHistory_8"), ToLocales("TabType_SkillCommon")};
  _ClassOptions.clear();
  int chosen = 0;
  const int32_t own = UserInfo::Instance()->SelectCharType;
  for (const auto& row : TBL::FLM_Unit::RootObject::root().CharacterCreate) {
    if (!row.IsCreate) continue;
    if (std::cmp_equal(row.UnitIndex, own)) chosen = static_cast<int>(_ClassOptions.size()) + 2;
    _ClassOptions.push_back(&row);
    labels.push_back(ToLocales(row.ClassName));
  }
  _ClassFilterDropdown->SetOptions(labels);
  _ClassFilterDropdown->SetValueSilently(TableManager::GetUnitCreate(own) ? chosen : 0);
}

void CraftUI::ApplyClassFilter(int option) {
  if (option != 0) {
    // The class of an option is that of its character row.
    TBL::ClassType type = TBL::ClassType_None;
    if (option >= 2 && std::cmp_less(option - 2, _ClassOptions.size())) {
      if (const auto stats = TableManager::GetDefaultClassStat(_ClassOptions[option - 2]->UnitIndex))
        type = stats->ClassType;
    }
    for (auto entry = _CraftItemViewList.rbegin(); entry != _CraftItemViewList.rend(); ++entry) {
      if (!(*entry)->ItemTable) continue;
      const ItemRow& product = *(*entry)->ItemTable;
      (*entry)->SetActive(option == 1 ? EveryClassMayEquip(product) : ClassMayEquip(product, type).value_or(false));
    }
  } else {
    for (const auto& entry : _CraftItemViewList) entry->SetActive(true);
  }
  ChooseFirstItem();
}

// ---------------------------------------------------------------- the detail

// No recipe chosen costs nothing: the fee of the last one leaves with it.
void CraftUI::ClearDetail() {
  _CraftCost->SetText(Helpers::DrawNumber(0));
  _CraftCost->SetColor(kMet);
  _ItemDetailName->SetText({});
  _ItemSlot->SetActive(false);
  _ItemDetailCountObj->SetActive(false);
  _NeedItemListBgObj->DestroyChildren();
  _CraftNeedItemViewList.clear();
  _ReservationNeedItemList.clear();
  DisableAll();
}

void CraftUI::BuildDetail() {
  if (!SelectCraftItemView || !SelectCraftItemView->ItemTable) return ClearDetail();
  const Recipe& recipe = *SelectCraftItemView->NormalProductionTable;
  const ItemRow& product = *SelectCraftItemView->ItemTable;
  _ItemDetailName->SetText(Helpers::GetItemName(TableManager::GetItem(product.Index), 0));
  _ItemSlot->SetActive(true);
  _ItemDetailCountObj->SetActive(true);
  if (const auto main = TableManager::GetNormalRandomProductionReward(recipe.ReseultBonusIndex)) {
    _ItemSlot->Init({}, 0, main->RewardCnt, static_cast<int32_t>(product.Index));
  }
  _NeedItemListBgObj->DestroyChildren();
  _CraftNeedItemViewList.clear();
  _ReservationNeedItemList.clear();
  _MakeCost = recipe.Price;
  _MakeCostItem = static_cast<int32_t>(recipe.TaxItemIndex);
  for (const ItemEntry& material : RecipeMaterials(recipe)) {
    auto& row = Instantiate<CraftNeedItemView>("ui/items/craft_need_row", &*_NeedItemListBgObj);
    row.SetMaterial(static_cast<int32_t>(material.Index), material.Level, material.Count, _MakeItemCount,
                    _ReservationNeedItemList);
    _CraftNeedItemViewList.emplace_back(row);
  }
  auto& fee = Instantiate<CraftNeedItemView>("ui/items/craft_need_row", &*_NeedItemListBgObj);
  fee.SetFee(_MakeCostItem, _MakeCost);
  fee.UpdateFor(_MakeItemCount);
  _CraftNeedItemViewList.emplace_back(fee);
  EvaluateCraftBtn();
}

void CraftUI::DetailUpdate() {
  if (_CraftNeedItemViewList.empty()) return DisableAll();
  for (const auto& row : _CraftNeedItemViewList) row->UpdateFor(_MakeItemCount);
  EvaluateCraftBtn();
}

void CraftUI::EvaluateCraftBtn() {
  const int64_t fee = int64_t{_MakeItemCount} * _MakeCost;
  _CraftCost->SetText(Helpers::DrawNumber(fee));
  const bool feeOk = FeeStack(_MakeCostItem) >= fee;
  _CraftCost->SetColor(feeOk ? kMet : kUnmet);
  _CanCraft = feeOk && std::ranges::all_of(_CraftNeedItemViewList, [](const auto& row) { return row->IsMet(); });
  _DoCraftBtn->SetInteractable(_CanCraft);
  _DoCraftBtn->SetActive(_CanCraft);
  _CraftDisableBtn->SetActive(!_CanCraft);
  for (Button* button : {&*_Add10tBtn, &*_Add50tBtn, &*_ResetBtn, &*_ItemDetailUpBtn})
    button->SetInteractable(_CanCraft);
  _ItemDetailDownBtn->SetInteractable(_CanCraft && _MakeItemCount > 1);
}

void CraftUI::DisableAll() {
  _CanCraft = false;
  for (Button* button :
       {&*_Add10tBtn, &*_Add50tBtn, &*_ItemDetailUpBtn, &*_ItemDetailDownBtn, &*_DoCraftBtn, &*_ResetBtn}) {
    button->SetInteractable(false);
  }
  _DoCraftBtn->SetActive(false);
  _CraftDisableBtn->SetActive(true);
}

void CraftUI::SetMakeItemCount(int32_t count) {
  _MakeItemCount = std::clamp(count, 1, kMaxCount);
  _ItemDetailCount->SetText(fmt::format("{}", _MakeItemCount));
}

bool CraftUI::AmountCheck() const {
  if (!_DoCraftBtn->Interactable()) {
    ShowMessage("Producion_Material_Lack");
    return false;
  }
  if (!SelectCraftItemView || !SelectCraftItemView->ItemTable) return false;
  if (SelectCraftItemView->ItemTable->ItemUseType == TBL::ItemUseType_Equip) {
    // Equipment is always made one piece at a time.
    ShowMessage("Producion_UI_079");
    return false;
  }
  return true;
}

int64_t CraftUI::LargestCraftable() const {
  if (!SelectCraftItemView || !SelectCraftItemView->NormalProductionTable) return 0;
  return ItemManager::Instance()->LargestCraftable(*SelectCraftItemView->NormalProductionTable, _MakeCostItem,
                                                   _MakeCost, kMaxCount);
}

void CraftUI::RaiseAmount(int32_t step) {
  if (!AmountCheck()) return;
  if (step == 1 && _MakeItemCount >= kMaxCount) return;
  int32_t next = _MakeItemCount > kMaxCount - step ? kMaxCount : _MakeItemCount + step;
  const int64_t largest = LargestCraftable();
  if (largest < next) next = static_cast<int32_t>(largest);
  SetMakeItemCount(next);
  DetailUpdate();
}

void CraftUI::OnClick_ItemDetailDownBtn() {
  if (_MakeItemCount > 1) SetMakeItemCount(_MakeItemCount - 1);
  DetailUpdate();
}

void CraftUI::OnClick_ResetBtn() {
  SetMakeItemCount(1);
  DetailUpdate();
}

// ---------------------------------------------------------------- crafting

void CraftUI::OnClick_CloseBtn() {
  if (const auto layers = BattleUIController::Instance()) layers->CheckLinkMenu();
}

void CraftUI::OnClick_DoCraftBtn() {
  const auto character = CharacterUIController::Instance();
  if (character && character->GetEmptyInventoryCount() <= 0) return ShowMessage("Producion_UI_024");
  ReqProduction();
}

void CraftUI::ReqProduction() {
  if (!SelectCraftItemView || !SelectCraftItemView->NormalProductionTable) return;
  _BlockScreenObj->SetActive(true);
  _BigSuccessCount = 0;
  ItemManager::Instance()->ReqProduction(static_cast<int32_t>(SelectCraftItemView->NormalProductionTable->Index),
                                         _MakeItemCount, this,
                                         {.shown = [this](const STC_ITEM_PRODUCTION_ACK& ack) { OnProductionAck(ack); },
                                          .refused =
                                              [this](ErrorCode code) {
                                                _BlockScreenObj->SetActive(false);
                                                ShowRefusal(code);
                                              },
                                          .failed = [this] { _BlockScreenObj->SetActive(false); }});
}

void CraftUI::OnProductionAck(const STC_ITEM_PRODUCTION_ACK& ack) {
  SoundManager::PlayUISound("sfx_production", "sfx_production");
  _BigSuccessCount = ack.BigSuccessCount();
  bool shown = false;
  for (const auto& made : ack.GetItem()) shown = ShowResult(made.ItemIndex(), made.ItemAddCount()) || shown;
  // The result sequence lifts the blocker when it ends; without one (nothing made, or an unknown item) nothing would.
  if (!shown) _BlockScreenObj->SetActive(false);
  if (const auto services = ServiceManager::Instance()) services->EventLog().Log("craft_success");
  SetMakeItemCount(1);
  DetailUpdate();
  BuildDetail();
  RefreshCraftable();
}

bool CraftUI::ShowResult(int32_t itemIndex, int64_t addCount) {
  const auto row = TableManager::GetItem(itemIndex);
  if (!row) return false;
  const int64_t normal = addCount - _BigSuccessCount;
  if (row->ItemUseType == TBL::ItemUseType_Equip) {
    _CompleteEquipItemSlot->OnlyItemSetting(row->IconImgName, 0, 0, itemIndex);
    _CompleteEquipItemName->SetText(Helpers::GetItemName(row, 0));
    _CompleteEquipItemCategory->SetText(ToLocales(EnumName(row->ItemType)));
    FillStatGrid(*row);
    _CompleteEquipDesc->SetText(ToLocales("Producion_UI_023", true, fmt::format("{}", addCount)));
    _CompleteEquipNormalSuccCount->SetText(fmt::format("{}", normal));
    _CompleteEquipBigSuccCount->SetText(fmt::format("{}", _BigSuccessCount));
    CraftStartEffectEnumerator.Stop();
    CraftStartEffectEnumerator = StartRoutine(ResultSequence(&*_CompleteEquip));
  } else {
    _CompleteNotEquipItemSlot->OnlyItemSetting(row->IconImgName, 0, 0, itemIndex);
    const std::string count = "x " + ToLocales("Common_84", true, Helpers::DrawNumber(addCount));
    _CompleteNotEquipItemText->SetText(
        FormatText("{0}  <color=#F0E6C8>{1}</color>", Helpers::GetItemName(row, 0), count));
    _CompleteNotEquipNormalSuccCount->SetText(fmt::format("{}", normal));
    _CompleteNotEquipBigSuccCount->SetText(fmt::format("{}", _BigSuccessCount));
    CraftStartEffectEnumerator.Stop();
    CraftStartEffectEnumerator = StartRoutine(ResultSequence(&*_CompleteNotEquip));
  }
  return true;
}

Routine CraftUI::ResultSequence(Ref<SceneObject> panel) {
  _Effect_CraftStart->SetActive(true);
  co_await Seconds(2.5f);
  _Effect_CraftStart->SetActive(false);
  panel->SetActive(true);
  _BlockScreenObj->SetActive(false);
}

void CraftUI::StopResult() {
  CraftStartEffectEnumerator.Stop();
  _Effect_CraftStart->SetActive(false);
}

void CraftUI::FillStatGrid(const ItemRow& item) {
  SceneObject& grid = *_ItemDataGrid;
  grid.DestroyChildren();
  const auto line = [&](std::string title, std::string value) {
    Instantiate<ItemTooltipStatusElement>(ItemTooltipStatusElement::kLayout, &grid).Set(title, value);
  };
  Instantiate<ItemTooltipWeightElement>("ui/items/craft_grid_title", &grid).Set(ToLocales("Common_51"));
  Instantiate<ItemTooltipWeightElement>("ui/items/craft_grid_text", &grid).Set(ClassText(item));
  Instantiate<ItemTooltipWeightElement>("ui/items/craft_grid_title", &grid).Set(ToLocales("Common_52"));
  AblilityData data, none;
  data.SetDataFromItemTable(static_cast<int32_t>(item.Index), 0);
  none.SetDataFromItemTable(static_cast<int32_t>(item.Index), 0);
  for (int type = 0; type < AblilityData::kTypeCount; ++type) {
    const auto ability = static_cast<TBL::AbilityType>(type);
    const auto view = TableManager::GetSystemItemToolTipView(ability);
    if (data.Get(ability) == 0 || !view || !view->IsView) continue;
    line(ToLocales(EnumName(ability)), Helpers::MakeAblityItemDataString("", data, none, ability));
  }
  line(ToLocales("ItemSheet_Weight"), fmt::format("{}", item.Weight));
}

void CraftUI::OnClick_CompleteNotEquipCloseBtn() {
  StopResult();
  _CompleteNotEquip->SetActive(false);
}

void CraftUI::OnClick_CompleteEquipCloseBtn() {
  StopResult();
  _CompleteEquip->SetActive(false);
}

void CraftUI::OpenChances() {
  if (!SelectCraftItemView || !SelectCraftItemView->NormalProductionTable) return;
  _Chances->Show(SelectCraftItemView->NormalProductionTable->ReseultBonusIndex);
}

FARLAND_COMPONENT(CraftUI);

FARLAND_NPC_TAP(UnitType_MakeNpc, tap) {
  if (const auto craft = CraftUI::Instance()) craft->OnUI(true);
}

}  // namespace farland
