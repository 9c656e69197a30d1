/*
 * Runs the crafting window from the choice of a tab to the display of what was made. A main tab
 * fills the sub-categories, a sub-category loads _All, the class filter narrows that to _Listed,
 * and the visible list shows _Listed in listing order. Choosing a recipe builds its needs and fee,
 * from which EvaluateCraftBtn decides whether crafting is allowed. A craft raises a screen
 * blocker, sends the request through ItemManager, and plays a timed result before the blocker is
 * lifted. Selections are carried between lists by the recipe's table pointer, because positions
 * differ between them.
 */
#include "ui/features/items/view/craft_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/state/ability_data.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "field/item_uses.h"
#include "field/npc_taps.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "platform/services/service_manager.h"
#include "protocol/messages/growth.h"
#include "rules/ability_rules.h"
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

// The fee and the materials share these colours, so a shortage looks the same in both places.
constexpr Color kMet{1, 1, 1, 1}, kUnmet{1, 0, 0, 1};
constexpr Color kTitleOn{1, 1, 1, 1};

}  // namespace

// ---------------------------------------------------------------- the entries

void CraftSubcategoryView::SettingView(TBL::TabType subTabType) { _Title->SetText(ToLocales(EnumName(subTabType))); }

void CraftSubcategoryView::ShowSelected(bool selected) {
  _Selected->SetActive(selected);
  _Title->SetColor(selected ? kTitleOn : ThemeColor("muted"));
}

// Reads IsCanCraft as it stands in the entry. CraftBook::MarkCraftable must therefore have run
// before the list is shown, as RefreshCraftable sees to.
void CraftItemView::SettingView(const CraftRecipe& entry) {
  _ProductIndex = static_cast<int32_t>(entry.Product->Index);
  _ItemSlot->Init({}, 0, 0, _ProductIndex);
  _ItemName->SetText(Helpers::GetItemName(TableManager::GetItem(entry.Product->Index), 0));
  _DisableImg->SetActive(!entry.IsCanCraft);
  _ItemSlot->OnDisableSlot(!entry.IsCanCraft);
}

// The tap selects the recipe in the list; the row only flashes.
void CraftItemView::OnClick_BgBtn() {
  // Stops the earlier timer first. Without this, a second tap 0.3 seconds after the first would
  // lose its flash after 0.2 seconds, when the old timer ran out. Switching the object off and on
  // again restarts the effect.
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
  // Zero means that no product has been set in this row yet.
  if (_ProductIndex && tooltips) tooltips->OpenItemTooltipCenter(_ProductIndex, 0, -1, false);
}

void CraftNeedItemView::SettingView(const CraftNeed& need) {
  const auto row = TableManager::GetItem(need.ItemIndex);
  if (row) {
    _ItemSlot->Init({}, need.ItemLevel, 0, need.ItemIndex);
    _ItemName->SetText(Helpers::GetItemName(row, need.ItemLevel));
  }
  // The need is stored for one piece and multiplied here: 3 of an item for 20 pieces asks for 60.
  const int64_t total = need.ItemNeedCount * need.Amount;
  // Entries that are not ordinary items show the holding stored in the need itself, written as
  // money. For items the bag is asked at the moment of drawing.
  if (!need.IsNeedItem) {
    _ItemCount->SetText(fmt::format("{}/{}", Helpers::ChangeMoney(need.ItemHaveCount), Helpers::ChangeMoney(total)));
  } else if (row) {
    const int64_t have = ItemManager::Instance()->GetItemUseableTotal(need.ItemIndex, need.ItemLevel);
    _ItemCount->SetText(fmt::format("{}/{}", have, total));
  }
  // The same test decides the craft button in EvaluateCraftBtn, so the colour of a row and the
  // state of the button agree.
  const bool met = CraftBook::Met(need);
  _ItemCount->SetColor(met ? kMet : kUnmet);
  _Selected->SetActive(met);
}

FARLAND_COMPONENT(CraftSubcategoryView);
FARLAND_COMPONENT(CraftItemView);
FARLAND_COMPONENT(CraftNeedItemView);

// ---------------------------------------------------------------- opening

void CraftUI::OnMessageStart() {
  _ClassFilterDropdown->Listen(this, [this](int option) { ApplyClassFilter(option); });
  // The tap delivers the kind, not its position, so the position is searched for. A kind that is
  // no longer listed gives the list's size, which SetSelectSubcategory rejects as out of range.
  _CraftSubcategoryViewList.Tapped.Subscribe(this, [this](TBL::TabType kind) {
    SelectSubCategory(static_cast<int>(std::ranges::find(_CraftSubcategoryViewList.Items(), kind) -
                                       _CraftSubcategoryViewList.Items().begin()));
  });
  // Entries are copies, so they are matched by their table pointer, which is the same in every
  // copy of a recipe.
  _CraftItemViewList.Tapped.Subscribe(this, [this](const CraftRecipe& tapped) {
    const auto& shown = _CraftItemViewList.Items();
    SelectCraftItem(static_cast<int>(
        std::ranges::find(shown, tapped.NormalProductionTable, &CraftRecipe::NormalProductionTable) - shown.begin()));
  });
  BuildClassFilter();
  RefreshSpecialTabs();
}

// Given -1 the window opens on its default tab, and a known link opens the tabs of its recipe
// without choosing the recipe. A link that finds no recipe does nothing.
void CraftUI::OpenForProductionLink(int32_t productionLink) {
  const auto craft = Instance();
  if (!craft) return;
  if (productionLink == -1) return craft->Open();
  if (const auto recipe = TableManager::GetNormalProduction(productionLink))
    craft->Open(recipe->TabType, recipe->SubTabType);
}

void CraftUI::OnClosed() {
  // The background effect is dropped at every closing and made again by CreateEffects. The search
  // flags are reset too, since a search cut short would otherwise keep ChooseFirstItem from
  // choosing anything at the next opening.
  _BgEffect.Clear();
  isMakeListDone = false;
  isFindItemStart = false;
}

void CraftUI::OnOpened() {
  // A window that links here marks its way back once this has opened; opened any other way, this closes to nothing.
  if (const auto layers = BattleUIController::Instance()) layers->SaveLinkMenu(LinkMenuType::NONE);
  CreateEffects();
  if (const auto services = ServiceManager::Instance()) services->EventLog().Log("click_craft");
  // Takes the requested tabs and empties the field in one step, so the next plain opening starts
  // on the default tab. The tutorial event below is published just for a plain opening.
  if (const auto tabs = std::exchange(_OpeningAt, std::nullopt)) return ShowTabs(tabs->first, tabs->second);
  Initialise();
  Publish(TutorialEvent{TutorialType::OPENCRAFT});
}

void CraftUI::Initialise() {
  // The amount is reset before the tab is chosen, because BuildDetail works out the needs from the
  // amount as it stands.
  SetMakeItemCount(1);
  _CompleteNotEquip->SetActive(false);
  _CompleteEquip->SetActive(false);
  _Chances->Hide();
  RefreshSpecialTabs();
  _CraftSubType = TBL::TabType_Weapon_Dagger;
  // Built once, whether or not the toggle was on already.
  ChooseMainTab(TBL::TabType_Weapon);
  // Set silently because the weapon tab has just been built. An ordinary SetOn could call the tab
  // handler and build it again.
  _WeaponToggle->SetOnSilently(true);
  StopResult();
  // StopResult may have ended the routine that lifts the blocker, so it is lifted here by hand.
  _BlockScreenObj->SetActive(false);
}

void CraftUI::CreateEffects() {
  // The exchange returns the old value, so these three effects are loaded at the first opening
  // only. The background effect has its own test because closing clears it.
  if (!std::exchange(isLoadedResource, true)) {
    _CraftStartEffect.Show("effect_craft", *_Effect_CraftStart);
    _CompleteEquipEffectInst.Show("effect_enchant_try", *_CompleteEquipEffect);
    _CompleteNotEquipEffectInst.Show("effect_enchant_try", *_CompleteNotEquipEffect);
  }
  if (!_BgEffect.Instance()) _BgEffect.Show("effect_ui_fire_seed_blue_00", *_BgEffectParent);
}

void CraftUI::Open(TBL::TabType mainTabType, TBL::TabType subTapType) {
  // Must be set before the window opens, since OnOpened reads it to decide between ShowTabs and
  // Initialise.
  _OpeningAt = {mainTabType, subTapType};
  WindowBase::Open();
}

void CraftUI::ShowTabs(TBL::TabType mainTabType, TBL::TabType subTapType) {
  SetMakeItemCount(1);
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
  // A toggle that is already on is left alone and would report no change. For that reason the
  // sub-categories are built below in either case.
  if (toggle && !toggle->IsOn()) toggle->SetOn(true);
  BuildSubCategories();
  SetMakeItemCount(1);
  DetailUpdate();

  _CraftSubType = subTapType;
  const auto& kinds = _CraftSubcategoryViewList.Items();
  if (kinds.empty()) {
    // A tab without sub-categories passes -1, which empties the recipe list and the detail.
    SetSelectSubcategory(-1);
  } else if (const auto kind = std::ranges::find(kinds, subTapType); kind != kinds.end()) {
    SetSelectSubcategory(static_cast<int>(kind - kinds.begin()));
  }
  _CraftSubcategoryViewList.View().Get<ScrollView>()->ScrollToStart();
  _Effect_CraftStart->SetActive(false);
  _BlockScreenObj->SetActive(false);
  StopResult();
}

void CraftUI::FindCraftItem(int32_t findItem) {
  const auto recipe = TableManager::GetNormalProduction(findItem);
  if (!recipe) return;
  isMakeListDone = false;
  // Raised before Open, because opening builds the recipe lists. While it is set, BuildRecipeList
  // leaves the scroll position alone and ChooseFirstItem returns without choosing.
  isFindItemStart = true;
  Open(recipe->TabType, recipe->SubTabType);
  // Option 0 lists every recipe of the sub-category, so the class filter cannot hide the one being
  // looked for. The silent change calls no handler, hence the direct call after it.
  _ClassFilterDropdown->SetValueSilently(0);
  ApplyClassFilter(0);
  // Set before the routine starts, since SearchSequence waits for this flag ahead of scrolling.
  isMakeListDone = true;
  _Search.Stop();
  _Search = StartRoutine(SearchSequence(findItem));
}

Routine CraftUI::SearchSequence(int32_t findItem) {
  const auto found = std::ranges::find_if(_Listed, [findItem](const CraftRecipe& entry) {
    return findItem >= 0 && std::cmp_equal(entry.Product->Index, findItem);
  });
  const auto& shown = _CraftItemViewList.Items();
  // The recipe is found in _Listed and then located again in the visible list, where it may stand
  // elsewhere. If it is in neither, -1 is passed on and the detail is cleared.
  const auto at = found == _Listed.end()
                      ? shown.end()
                      : std::ranges::find(shown, found->NormalProductionTable, &CraftRecipe::NormalProductionTable);
  SetMakeItemCount(1);
  DetailUpdate();
  SetSelectCraftItem(at == shown.end() ? -1 : static_cast<int>(at - shown.begin()));
  co_await Until([this] { return isMakeListDone; });
  co_await NextFrame();
  // Scrolled to its place in the table's order, a row's height at a time.
  if (found != _Listed.end()) {
    // A recipe at index 5 of _Listed gives an offset of 5 * 136 = 680. The number must follow the
    // height of a row in the layout.
    const float cell = 136;
    _CraftItemViewList.View().Get<ScrollView>()->SetPosition({0, cell * static_cast<float>(found - _Listed.begin())});
  }
  // Lowered last, after which choosing the first recipe automatically works again.
  isFindItemStart = false;
}

// ---------------------------------------------------------------- tabs and lists

void CraftUI::RefreshSpecialTabs() {
  // Both toggles are hidden as well as disabled when the book has nothing for them. This runs at
  // each opening, so the tabs follow the book's current answer.
  const bool event = CraftBook::HasTab(TBL::TabType_Event1), limited = CraftBook::HasTab(TBL::TabType_Limited1);
  _EventToggle->SetActive(event);
  _EventToggle->SetInteractable(event);
  _LimitToggle->SetActive(limited);
  _LimitToggle->SetInteractable(limited);
}

void CraftUI::OnValueChanged_Tab(bool on, TBL::TabType type) {
  // The tab being left reports false, and acting on that would build its lists just as another tab
  // takes over.
  if (on) ChooseMainTab(type);
}

void CraftUI::ChooseMainTab(TBL::TabType type) {
  // Must be set first, as both BuildSubCategories and BuildRecipeList read it. Choosing the first
  // sub-category then runs on through the recipe list and the class filter to the detail of one
  // recipe.
  _CraftType = type;
  BuildSubCategories();
  // The limited tab lists and tests the same tab type; its order of steps differs only in when the detail follows.
  if (type == TBL::TabType_Limited1) ChooseFirstSubCategory();
  SetMakeItemCount(1);
  DetailUpdate();
  if (type != TBL::TabType_Limited1) ChooseFirstSubCategory();
}

void CraftUI::BuildSubCategories() {
  const std::vector<TBL::TabType> kinds = CraftBook::SubTabs(_CraftType);
  _CraftSubcategoryViewList.Show(kinds);
  // Without sub-categories there are no recipes to filter, so the class filter is hidden.
  _ClassFilterDropdown->SetActive(!kinds.empty());
}

void CraftUI::ChooseFirstSubCategory() {
  SetSelectSubcategory(_CraftSubcategoryViewList.Empty() ? -1 : 0);
  _CraftSubcategoryViewList.View().Get<ScrollView>()->ScrollToStart();
}

void CraftUI::SelectSubCategory(int index) {
  // Back to one piece before the new recipes load, so an amount chosen for the old recipe does not
  // carry over to the next.
  SetMakeItemCount(1);
  DetailUpdate();
  SetSelectSubcategory(index);
  RefreshCraftable();
}

void CraftUI::SetSelectSubcategory(int index) {
  if (index < 0 || index >= _CraftSubcategoryViewList.Count()) {
    // Both stored lists are emptied along with the visible one. Otherwise a later change of the
    // class filter would bring back the recipes of the previous sub-category.
    _All.clear();
    _Listed.clear();
    _CraftItemViewList.Clear();
    return ClearDetail();
  }
  _CraftSubcategoryViewList.SelectAt(index);
  _CraftSubType = _CraftSubcategoryViewList.Items()[index];
  BuildRecipeList();
}

void CraftUI::BuildRecipeList() {
  // _All stays complete for as long as the sub-category is chosen, while _Listed is what the
  // filter leaves of it. Filtering starts from _All, so going from one class to another loses no
  // recipes.
  _All = CraftBook::Recipes(_CraftType, _CraftSubType);
  _Listed = _All;
  RefreshCraftable();
  if (!isFindItemStart) _CraftItemViewList.View().Get<ScrollView>()->ScrollToStart();
  if (_All.empty()) {
    _ClassFilterDropdown->SetActive(false);
    return ChooseFirstItem();
  }
  _ClassFilterDropdown->SetActive(true);
  // Applies the filter as it is already set, so a chosen class stays in force from one
  // sub-category to the next.
  ApplyClassFilter(_ClassFilterDropdown->Value());
}

// Shows the listed recipes again as the bag now stands, the chosen one still chosen.
void CraftUI::RefreshCraftable() {
  // Marks come first, because the listing order below depends on which recipes can be crafted.
  CraftBook::MarkCraftable(_Listed);
  const CraftRecipe* chosen = _CraftItemViewList.Selection();
  // Copies the table pointer out before Show replaces the entries, since the selection is an entry
  // of the list being replaced. A recipe that has dropped out of the list is not selected again.
  const Recipe* selected = chosen ? chosen->NormalProductionTable : nullptr;
  const std::vector<CraftRecipe> shown = CraftBook::InListingOrder(_Listed);
  _CraftItemViewList.Show(shown);
  const auto at = std::ranges::find(shown, selected, &CraftRecipe::NormalProductionTable);
  if (selected && at != shown.end()) _CraftItemViewList.SelectAt(static_cast<int>(at - shown.begin()));
}

// The first craftable recipe in the table's order, else the first; the list itself shows the craftable ones first.
void CraftUI::ChooseFirstItem() {
  if (isFindItemStart) return;
  const auto craftable = std::ranges::find_if(_Listed, &CraftRecipe::IsCanCraft);
  // If the table has A, B and C and just C can be crafted, C is chosen. If none can be, A is. An
  // empty list gives the end, which becomes -1 below.
  const auto chosen = craftable != _Listed.end() ? craftable : _Listed.begin();
  const auto& shown = _CraftItemViewList.Items();
  const auto at = chosen == _Listed.end()
                      ? shown.end()
                      : std::ranges::find(shown, chosen->NormalProductionTable, &CraftRecipe::NormalProductionTable);
  SetSelectCraftItem(at == shown.end() ? -1 : static_cast<int>(at - shown.begin()));
  _CraftItemViewList.View().Get<ScrollView>()->ScrollToStart();
  // A list that the class filter emptied says so, where the sub-categories beside it hold the class's recipes.
  Object().Find("NoRecipes")->SetActive(_Listed.empty());
}

void CraftUI::SelectCraftItem(int index) {
  // The order matters: SetSelectCraftItem builds the needs for the current amount, so the amount
  // must be back at 1 by then.
  SetMakeItemCount(1);
  DetailUpdate();
  SetSelectCraftItem(index);
}

void CraftUI::SetSelectCraftItem(int index) {
  // An index of -1 is expected here and leaves no selection, which the next lines turn into a
  // disabled button and an empty detail.
  _CraftItemViewList.SelectAt(index);
  _CheckGetItemBtn->SetInteractable(_CraftItemViewList.Selection() != nullptr);
  if (!_CraftItemViewList.Selection()) return ClearDetail();
  BuildDetail();
}

// ---------------------------------------------------------------- the class filter

void CraftUI::BuildClassFilter() {
  // The first two options are fixed: 0 is everything and 1 is handled apart from the classes.
  // Classes begin at option 2, and labels and _ClassOptions must grow together to keep that
  // distance.
  std::vector<std::string> labels{ToLocales("PVPHistory_8"), ToLocales("TabType_SkillCommon")};
  _ClassOptions.clear();
  int chosen = 0;
  const int32_t own = UserInfo::Instance()->SelectCharType;
  for (const auto& row : TBL::FLM_Unit::RootObject::root().CharacterCreate) {
    if (!row.IsCreate) continue;
    // Worked out before the row is added: with two classes already listed, the player's own
    // becomes option 4. Rows that cannot be created are skipped, so positions in the table would
    // not serve.
    if (std::cmp_equal(row.UnitIndex, own)) chosen = static_cast<int>(_ClassOptions.size()) + 2;
    _ClassOptions.push_back(&row);
    labels.push_back(ToLocales(row.ClassName));
  }
  _ClassFilterDropdown->SetOptions(labels);
  // Set silently, so no filtering runs while the window is still being prepared. A player's unit
  // without a creation row falls back to option 0.
  _ClassFilterDropdown->SetValueSilently(TableManager::GetUnitCreate(own) ? chosen : 0);
}

void CraftUI::ApplyClassFilter(int option) {
  if (option != 0) {
    // The class of an option is that of its character row.
    TBL::ClassType type = TBL::ClassType_None;
    // Undoes the distance of two: option 4 reads _ClassOptions[2]. An option beyond the list
    // leaves the type at ClassType_None.
    if (option >= 2 && std::cmp_less(option - 2, _ClassOptions.size())) {
      if (const auto stats = TableManager::GetDefaultClassStat(_ClassOptions[option - 2]->UnitIndex))
        type = stats->ClassType;
    }
    // Option 1 passes no class at all, which is different from passing ClassType_None.
    _Listed = CraftBook::ForClass(_All, option == 1 ? std::nullopt : std::optional(type));
  } else {
    _Listed = _All;
  }
  // The list is refreshed before the choice, because ChooseFirstItem relies on the fresh marks and
  // looks for its recipe among the visible entries.
  RefreshCraftable();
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
  // An empty list of needs is how DetailUpdate knows that no recipe is shown. Left filled, it
  // would let the next change of amount bring the old recipe's buttons back.
  _ReservationNeedItemList.clear();
  _CraftNeedItemViewList.Clear();
  DisableAll();
}

void CraftUI::BuildDetail() {
  const CraftRecipe* chosen = _CraftItemViewList.Selection();
  if (!chosen) return ClearDetail();
  const Recipe& recipe = *chosen->NormalProductionTable;
  const ItemRow& product = *chosen->Product;
  _ItemDetailName->SetText(Helpers::GetItemName(TableManager::GetItem(product.Index), 0));
  _ItemSlot->SetActive(true);
  _ItemDetailCountObj->SetActive(true);
  if (const auto main = TableManager::GetNormalRandomProductionReward(recipe.ReseultBonusIndex)) {
    _ItemSlot->Init({}, 0, main->RewardCnt, static_cast<int32_t>(product.Index));
  }
  // The price and the item it is paid in are kept for EvaluateCraftBtn and LargestCraftable, so
  // they must be set before the evaluation at the end.
  _MakeCost = recipe.Price;
  _MakeCostItem = static_cast<int32_t>(recipe.TaxItemIndex);
  // Builds the needs afresh, including the holdings stored in them. DetailUpdate changes just the
  // amounts, so after a craft this method has to run again.
  _ReservationNeedItemList = CraftBook::Needs(recipe, _MakeItemCount);
  _CraftNeedItemViewList.Show(_ReservationNeedItemList);
  EvaluateCraftBtn();
}

void CraftUI::DetailUpdate() {
  // No needs is taken to mean no recipe, and the buttons are disabled instead of evaluated.
  if (_ReservationNeedItemList.empty()) return DisableAll();
  for (CraftNeed& need : _ReservationNeedItemList) need.Amount = _MakeItemCount;
  _CraftNeedItemViewList.Show(_ReservationNeedItemList);
  EvaluateCraftBtn();
}

void CraftUI::EvaluateCraftBtn() {
  // Widened before multiplying, so the product is worked out in 64 bits: 500 pieces at 5,000,000
  // come to 2,500,000,000, more than an int32_t can hold.
  const int64_t fee = int64_t{_MakeItemCount} * _MakeCost;
  _CraftCost->SetText(Helpers::DrawNumber(fee));
  const bool feeOk = CraftBook::FeeStack(_MakeCostItem) >= fee;
  _CraftCost->SetColor(feeOk ? kMet : kUnmet);
  // A holding equal to the fee is enough, so a fee of zero passes with nothing in hand. With an
  // empty list of needs the fee alone decides.
  _CanCraft = feeOk && std::ranges::all_of(_ReservationNeedItemList, CraftBook::Met);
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
  // Keeps the amount from 1 up to kMaxCount whatever is asked, so zero or a negative number
  // becomes 1. Just the number is redrawn here: callers follow with DetailUpdate or BuildDetail to
  // bring needs and fee into line.
  _MakeItemCount = std::clamp(count, 1, kMaxCount);
  _ItemDetailCount->SetText(fmt::format("{}", _MakeItemCount));
}

bool CraftUI::AmountCheck() const {
  // Reads the button as the result of the last evaluation, so EvaluateCraftBtn must have run for
  // the current recipe and amount.
  if (!_DoCraftBtn->Interactable()) {
    ShowMessage("Producion_Material_Lack");
    return false;
  }
  const CraftRecipe* chosen = _CraftItemViewList.Selection();
  if (!chosen) return false;
  if (chosen->Product->ItemUseType == TBL::ItemUseType_Equip) {
    // Equipment is always made one piece at a time.
    ShowMessage("Producion_UI_079");
    return false;
  }
  return true;
}

int64_t CraftUI::LargestCraftable() const {
  const CraftRecipe* chosen = _CraftItemViewList.Selection();
  if (!chosen) return 0;
  return ItemManager::Instance()->LargestCraftable(*chosen->NormalProductionTable, _MakeCostItem, _MakeCost, kMaxCount);
}

void CraftUI::RaiseAmount(int32_t step) {
  if (!AmountCheck()) return;
  if (step == 1 && _MakeItemCount >= kMaxCount) return;
  // Compares against the cap less the step instead of adding first. If kMaxCount were 100, an
  // amount of 70 and a step of 50 would give 100, since 70 is more than 50.
  int32_t next = _MakeItemCount > kMaxCount - step ? kMaxCount : _MakeItemCount + step;
  const int64_t largest = LargestCraftable();
  // What the bag and the fee allow has the last word: with enough for 37 pieces, a step towards 50
  // ends at 37. A result of zero is brought back to 1 by SetMakeItemCount.
  if (largest < next) next = static_cast<int32_t>(largest);
  SetMakeItemCount(next);
  DetailUpdate();
}

void CraftUI::OnClick_ItemDetailDownBtn() {
  // Going down needs no check of the materials, since fewer pieces never cost more.
  if (_MakeItemCount > 1) SetMakeItemCount(_MakeItemCount - 1);
  DetailUpdate();
}

void CraftUI::OnClick_ResetBtn() {
  SetMakeItemCount(1);
  DetailUpdate();
}

// ---------------------------------------------------------------- crafting

void CraftUI::OnClick_CloseBtn() {
  // Leaves it to the layer controller where to go, which depends on the link saved after the
  // window opened.
  if (const auto layers = BattleUIController::Instance()) layers->CheckLinkMenu();
}

void CraftUI::OnClick_DoCraftBtn() {
  const auto character = CharacterUIController::Instance();
  // A full bag is refused here, before any request is sent. Without a character controller the
  // test is skipped and the request goes out.
  if (character && character->GetEmptyInventoryCount() <= 0) return ShowMessage("Producion_UI_024");
  ReqProduction();
}

void CraftUI::ReqProduction() {
  const CraftRecipe* chosen = _CraftItemViewList.Selection();
  if (!chosen) return;
  // Raised before sending, so a second tap cannot start another craft while the answer is awaited.
  // Refusal, failure and acknowledgement each have to lift it again, or the window stays blocked.
  _BlockScreenObj->SetActive(true);
  _BigSuccessCount = 0;
  ItemManager::Instance()->ReqProduction(static_cast<int32_t>(chosen->NormalProductionTable->Index), _MakeItemCount,
                                         this,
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
  // Must be stored before ShowResult runs, which uses it to split the total into normal and big
  // successes.
  _BigSuccessCount = ack.BigSuccessCount();
  bool shown = false;
  // The call stands to the left of the operator on purpose. With shown first, one success would
  // cut the evaluation short and the remaining items would not be processed.
  for (const auto& made : ack.GetItem()) shown = ShowResult(made.ItemIndex(), made.ItemAddCount()) || shown;
  // The result sequence lifts the blocker when it ends; without one (nothing made, or an unknown item) nothing would.
  if (!shown) _BlockScreenObj->SetActive(false);
  if (const auto services = ServiceManager::Instance()) services->EventLog().Log("craft_success");
  SetMakeItemCount(1);
  DetailUpdate();
  // DetailUpdate keeps the holdings read before the craft, so the needs are rebuilt here. The list
  // is then marked again, since the materials used may have put other recipes out of reach.
  BuildDetail();
  RefreshCraftable();
}

bool CraftUI::ShowResult(int32_t itemIndex, int64_t addCount) {
  const auto row = TableManager::GetItem(itemIndex);
  // False tells the caller that no sequence was started and that it must lift the blocker itself.
  if (!row) return false;
  // With 12 pieces added and 2 big successes, 10 are shown as normal.
  const int64_t normal = addCount - _BigSuccessCount;
  if (row->ItemUseType == TBL::ItemUseType_Equip) {
    _CompleteEquipItemSlot->OnlyItemSetting(row->IconImgName, 0, 0, itemIndex);
    _CompleteEquipItemName->SetText(Helpers::GetItemName(row, 0));
    _CompleteEquipItemCategory->SetText(ToLocales(EnumName(row->ItemType)));
    FillStatGrid(*row);
    _CompleteEquipDesc->SetText(ToLocales("Producion_UI_023", true, fmt::format("{}", addCount)));
    _CompleteEquipNormalSuccCount->SetText(fmt::format("{}", normal));
    _CompleteEquipBigSuccCount->SetText(fmt::format("{}", _BigSuccessCount));
    // One sequence runs at a time: starting another stops the one before, so two timers never
    // compete for the effect and the blocker.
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
  // The panel is filled beforehand and opens after 2.5 seconds of the effect. The blocker goes
  // last. If the routine is stopped earlier the blocker stays up, and whoever stopped it must lift
  // it.
  co_await Seconds(2.5f);
  _Effect_CraftStart->SetActive(false);
  panel->SetActive(true);
  _BlockScreenObj->SetActive(false);
}

void CraftUI::StopResult() {
  CraftStartEffectEnumerator.Stop();
  // Stopping the routine also skips the step that hides the effect, so it is hidden here. The
  // blocker is left untouched.
  _Effect_CraftStart->SetActive(false);
}

void CraftUI::FillStatGrid(const ItemRow& item) {
  Object().Find("CompleteEquipClasses")->Get<Text>()->SetText(Helpers::ItemClassText(item));
  AblilityData data;
  data.SetDataFromItemTable(static_cast<int32_t>(item.Index), 0);
  std::vector<Helpers::StatLine> lines = Helpers::ItemStatLines(data, data);
  // Weight is not taken from the ability data, so it is added by hand and stands last in the grid.
  lines.push_back({ToLocales("ItemSheet_Weight"), fmt::format("{}", item.Weight)});
  _ItemDataGrid.Show(lines);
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
  // Passes the same index BuildDetail uses for the main reward. CraftChances matches it against
  // each reward's group, and without a selection nothing opens.
  if (const CraftRecipe* chosen = _CraftItemViewList.Selection())
    _Chances->Show(chosen->NormalProductionTable->ReseultBonusIndex);
}

FARLAND_COMPONENT(CraftUI);

FARLAND_ITEM_LINK(Recipe, use) {
  // Tested here because OpenForProductionLink returns nothing, so a missing window could not be
  // told from a successful opening.
  if (!CraftUI::Instance()) return std::nullopt;
  CraftUI::OpenForProductionLink(use.row.ProductionLink);
  return true;
}

FARLAND_NPC_TAP(UnitType_MakeNpc, tap) {
  // Names no tabs, so _OpeningAt is left as it is.
  if (const auto craft = CraftUI::Instance()) craft->OnUI(true);
}

}  // namespace farland
