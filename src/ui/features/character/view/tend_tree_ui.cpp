/*
 * Fills the ability tree window and keeps its selected node, costs and list of learned abilities
 * in step. Opening clears the selection, binds the normal or the awakened board to the learned
 * levels, lists what is learned and then picks the first node. Picking a node loads the table row
 * of its next level and works out the success rate, the rate item, the base cost and the second
 * cost, leaving the item sequences in fields for the level-up request. A change of the tend's side
 * redraws the nodes and sorts the list again. The board must be bound before a node is picked,
 * since an unbound node has no row.
 */
#include "ui/features/character/view/tend_tree_ui.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/system_table.h"
#include "data/tables/groups/tend_ability_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "data/tables/table_text.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "rules/item_texts.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "support/enum_names.h"
#include "ui/features/character/state/tend_facts.h"
#include "ui/features/items/view/item_slot.h"
#include "ui/features/items/view/resource_inputer.h"
#include "ui/framework/tutorial_event.h"

namespace farland {
namespace {

// The rate from which a step cannot fail: 10,000,000 / 100,000 is 100 percent. It also caps the
// rate raised by the rate item.
constexpr uint32_t kCertain = 10'000'000;

using tend::IsAwakenGroup;

// An index of 0 or below means that the table names no item, and gives null just as an item that
// is not owned may. Callers therefore check the result before reading an amount.
Shared<ItemInfo> Owned(int64_t itemIndex) {
  return itemIndex > 0 ? ItemManager::Instance()->GetItemByIndex(static_cast<int32_t>(itemIndex)) : nullptr;
}

// Turns a table's item index into the sequence of the owned item, with 0 for none. The cost fields
// use the same 0 for "nothing to send".
int64_t SeqOf(int64_t itemIndex) {
  const auto item = Owned(itemIndex);
  return item ? item->ItemSeq : 0;
}

// A rate counts hundred-thousandths of a percent. Divided, not multiplied by 0.00001, so that a whole percentage reads
// whole: 2,500,000 times 0.00001 is 25.000000000000004.
double RatePercent(uint64_t rate) { return static_cast<double>(rate) / 100000; }

std::string RateText(uint64_t rate) { return Helpers::DrawFloatNumber(RatePercent(rate), 2) + "%"; }

void ShowItemIcon(Ref<Image> image, int64_t itemIndex) {
  if (const auto row = TableManager::GetItem(itemIndex)) {
    VessaAddressableManager::SetImageSprite(image, "atlas_item", row->IconImgName);
  }
}

// The order of the result matters: BindBoard pairs nodes with ability groups by position, so
// moving nodes in the scene changes which ability each one shows.
std::vector<Ref<TendTreeStatBtn>> NodesUnder(SceneObject& parent) {
  std::vector<Ref<TendTreeStatBtn>> nodes;
  for (const auto& node : parent.GetAllInChildren<TendTreeStatBtn>()) nodes.emplace_back(node);
  return nodes;
}

}  // namespace

FARLAND_COMPONENT(TendTreeUI);

// The four list toggles pass their filter number: 0 everything, 1 wicked, 2 kindness, 3 awakened.
// They act on switching on and ignore switching off, so moving from one to another does not build
// the list for the toggle that was left.
void TendTreeUI::ConfigureExtraObservers() {
  CharacterInfo::Instance()->CharInfo.CharTend.Subscribe(this, [this](int32_t tend) { UpdateTend(tend); });
  _TotalToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectDropDownTap(0);
  });
  _TattooToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectDropDownTap(1);
  });
  _PatternToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectDropDownTap(2);
  });
  _AwakenToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) SelectDropDownTap(3);
  });
  _RateItemToggle->Changed.Subscribe(this, [this](bool on) { OnPer100Toggle(on); });
  _KeepTendToggle->Changed.Subscribe(this, [this](bool on) { ReqEatTendChange(on); });
  Object().Find("AwakenCancel")->Get<Button>()->Clicked.Subscribe(this, [this] { _AwakenChoice->SetActive(false); });
}

void TendTreeUI::OnMessageStart() { ShowKeepTend(); }

// Pattern nodes come first and tattoo nodes second. SettingNormalTendBoard joins the groups in the
// same order, kindness and then wicked, and the two must be changed together.
std::vector<Ref<TendTreeStatBtn>> TendTreeUI::NormalNodes() const {
  std::vector<Ref<TendTreeStatBtn>> nodes = NodesUnder(*Object().Find("PatternNodes"));
  for (const auto& node : NodesUnder(*Object().Find("TattooNodes"))) nodes.push_back(node);
  return nodes;
}

std::vector<Ref<TendTreeStatBtn>> TendTreeUI::SuperNodes() const { return NodesUnder(*Object().Find("SuperNodes")); }

void TendTreeUI::OnClosed() {
  ReleaseDefaultResource();
  _AwakenChoice->SetActive(false);
  _BlockScreen->SetActive(false);
  ClearActiveStatList();
}

// InitUI has to run before SettingTendBoard, because SelectFirstBtn picks the first node only when
// no selection is left from the last opening. UpdateTend comes last, so that it finds the nodes
// bound and the list made.
void TendTreeUI::OnOpened() {
  LoadDefaultResource();
  InitUI();
  SettingTendBoard();
  UpdateTend(CharacterInfo::Instance()->CharInfo.CharTend.Get());
  Publish(TutorialEvent{TutorialType::OPENTENDTREE});
}

// The result's effects stand behind the banner of their layer, which shows them as it comes up.
void TendTreeUI::LoadDefaultResource() {
  // Each effect is shown only when it has no instance yet, so a second call does not stack another
  // copy on the same parent.
  if (!_Effect_BG_Inst.Instance()) _Effect_BG_Inst.Show("effect_ui_fire seed_blue_00", *_BgEffectParent);
  if (!_Effect_Success_Inst.Instance()) _Effect_Success_Inst.Show("effect_tend_success", _SuccessLayer->Object(), true);
  if (!_Effect_Fail_Inst.Instance()) _Effect_Fail_Inst.Show("effect_tend_fail", _FailLayer->Object(), true);
}

void TendTreeUI::ReleaseDefaultResource() {
  _Effect_BG_Inst.Clear();
  _Effect_Success_Inst.Clear();
  _Effect_Fail_Inst.Clear();
}

void TendTreeUI::InitUI() {
  // Both pointers are cleared together: the first lets SelectFirstBtn choose afresh, the second
  // makes the next pick count as a new node.
  _SelectTendAbility = oldSelectTendAbility = nullptr;
  _BaseResourceSeq = 0;
  _SuccessLayer->Object().SetActive(false);
  _FailLayer->Object().SetActive(false);
  // The toggles are set silently and the filter is then applied once by hand, instead of through
  // their Changed handlers.
  _TotalToggle->SetOnSilently(true);
  for (const auto* toggle : {&_TattooToggle, &_PatternToggle, &_AwakenToggle}) (*toggle)->SetOnSilently(false);
  SelectDropDownTap(0);
  UpdateResource();
}

void TendTreeUI::UpdateResource() {
  const ItemManager& items = *ItemManager::Instance();
  const auto ordeal = items.GetItem(TBL::ItemType_Ordeal);
  const auto pkCoin = items.GetItem(TBL::ItemType_Pkcoin);
  // An item that is not owned shows as 0.
  Object().Find("OrdealCount")->Get<Text>()->SetText(Helpers::DrawNumber(ordeal ? ordeal->ItemAmount : 0));
  Object().Find("PkCoinCount")->Get<Text>()->SetText(Helpers::DrawNumber(pkCoin ? pkCoin->ItemAmount : 0));
}

// Awaken values 0 and 1 both mean the normal board, and an awakened group shows its own. Any other
// value leaves the trees and buttons as they stand, while the list and the selection are still
// refreshed.
void TendTreeUI::SettingTendBoard() {
  const int32_t awaken = UserInfo::Instance()->TendAwaken;
  if (awaken == 0 || awaken == 1) {
    SettingNormalTendBoard();
    _NormalTree->SetActive(true);
    _SuperTree->SetActive(false);
    // Awakening is offered when the table switches it on and the normal abilities are learned; the
    // filter for awakened abilities appears along with the button.
    const bool canAwaken = TableManager::Vars()->Tend_AwakenBtnUse && IsAllNormalAbilityLevelUp();
    _AwakenBtn->Object().SetActive(canAwaken);
    _AwakenToggle->Object().SetActive(canAwaken);
    _ResetBtn->Object().SetActive(false);
  } else if (IsAwakenGroup(awaken)) {
    SettingAwakenBoard(awaken);
    _NormalTree->SetActive(false);
    _SuperTree->SetActive(true);
    _AwakenBtn->Object().SetActive(false);
    _AwakenToggle->Object().SetActive(true);
    _ResetBtn->Object().SetActive(true);
    _ResetBtn->SetInteractable(true);
  }
  // The nodes are bound by now, which SelectFirstBtn relies on when it reads the first node's row.
  MakeActiveStatList();
  SelectFirstBtn();
}

// Pairs node i with group i. With differing counts nothing is bound at all, since a partial
// pairing would put abilities on the wrong nodes.
void TendTreeUI::BindBoard(const std::vector<Ref<TendTreeStatBtn>>& nodes, const std::vector<uint32_t>& groups) {
  if (nodes.size() != groups.size()) return;
  for (size_t i = 0; i < nodes.size(); ++i) {
    // A negative learned level is raised to 0 before the cast, which would otherwise turn it into
    // a huge unsigned number. Level 0 has the node show its unlearned row.
    nodes[i]->SettingTendTreeStatBtn(groups[i], static_cast<uint32_t>(std::max(tend::LearnedLevel(groups[i]), 0)));
    nodes[i]->SetLine();
  }
}

void TendTreeUI::SettingNormalTendBoard() {
  std::vector<uint32_t> groups;
  if (const auto kind = TableManager::GetTendAbilityInfo(TBL::TendType_Kindness, TBL::TendGroupType_Normal)) {
    groups = kind->KindnessGroupList;
  }
  if (const auto wicked = TableManager::GetTendAbilityInfo(TBL::TendType_Wicked, TBL::TendGroupType_Normal)) {
    groups.insert(groups.end(), wicked->WickedGroupList.begin(), wicked->WickedGroupList.end());
  }
  const auto nodes = NormalNodes();
  if (nodes.size() != groups.size()) return;
  BindBoard(nodes, groups);
  // A side counts as learned once one of its nodes is above level 0. With one pattern node at
  // level 1 and every tattoo node at 0, the pattern picture is the learned one and the tattoo
  // picture the unlearned one.
  bool kindLearned = false, wickedLearned = false;
  for (const auto& node : nodes) {
    const TendRow* row = node->Row();
    if (!row || row->AbilityLevel == 0) continue;
    (row->TendType == TBL::TendType_Kindness ? kindLearned : wickedLearned) = true;
  }
  const SceneObject& window = Object();
  window.Find("PatternLearned")->SetActive(kindLearned);
  window.Find("PatternUnlearned")->SetActive(!kindLearned);
  window.Find("TattooLearned")->SetActive(wickedLearned);
  window.Find("TattooUnlearned")->SetActive(!wickedLearned);
}

// Takes title, background and groups from the table entry of one awakening. An entry of neither
// side yields an empty group list, which BindBoard turns down while the scene has nodes.
void TendTreeUI::SettingAwakenBoard(int32_t tendGroupType) {
  const auto info = TableManager::GetTendAbilityInfo(static_cast<TBL::TendGroupType>(tendGroupType));
  if (!info) return;
  const bool kind = info->TendType == TBL::TendType_Kindness;
  const bool wicked = info->TendType == TBL::TendType_Wicked;
  if (kind || wicked) {
    VessaAddressableManager::SetImageSprite(Object().Find("SuperBg")->Get<Image>(), "atlas_common",
                                            kind ? "common_line_tendbg_03" : "common_line_tendbg_04");
  }
  Object().Find("SuperTitle")->Get<Text>()->SetText(ToLocales(info->NameLocale));
  BindBoard(SuperNodes(), kind ? info->KindnessGroupList : wicked ? info->WickedGroupList : std::vector<uint32_t>{});
}

// Called on opening and whenever the tend changes. The point and its colour are refreshed each
// time, the nodes and the list only when the side changes.
void TendTreeUI::UpdateTend(int32_t tend) {
  const bool wicked = tend < 0;
  // A tend of 0 belongs to the kindness side. Going from 5 to 12 skips this block, going from 5 to
  // -1 or from -1 to 0 runs it, and so does the very first value, when there is no previous one.
  if (!_PreviousTend || (*_PreviousTend < 0) != wicked) {
    for (const auto& nodes : {NormalNodes(), SuperNodes()}) {
      for (const auto& node : nodes) {
        node->UpdateView();
        node->SetLine();
      }
    }
    OrderActiveStats();
    // The sort changes only the row order held here; applying the current filter again carries it
    // to the visible list.
    SelectDropDownTap(_ActiveTap);
    VessaAddressableManager::SetImageSprite(_TendIcon, "atlas_common",
                                            wicked ? "common_icon_propensity_05" : "common_icon_propensity_04");
    Object().Find("PatternNow")->SetActive(!wicked);
    Object().Find("TattooNow")->SetActive(wicked);
  }
  _PreviousTend = tend;
  _TendPoint->SetText(std::to_string(tend));
  if (const auto band = TableManager::GetSystemTend(tend)) {
    // The table holds the colour without its leading #. If it cannot be parsed, the text keeps the
    // colour it had.
    if (const auto color = Color::Parse("#" + band->ColorValue)) _TendPoint->SetColor(*color);
  }
}

void TendTreeUI::ClearActiveStatList() {
  _ActiveRows.clear();
  _TendTreeActiveStatList.Clear();
}

void TendTreeUI::MakeActiveStatList() {
  ClearActiveStatList();
  for (const TendTreeInfo& learned : UserInfo::Instance()->TendTreeList) {
    // Indexes without a table row are dropped here. OrderActiveStats and SelectDropDownTap
    // dereference the lookup without a check, so whatever else adds to the list must keep this
    // rule.
    if (TableManager::GetTendAbilityByIndex(learned.tendAbilityIndex)) _ActiveRows.push_back(learned.tendAbilityIndex);
  }
  OrderActiveStats();
  // No filter answers to -1, so the whole list shows, as it does for 0.
  SelectDropDownTap(-1);
}

// What counts now comes first: the order follows the tend.
void TendTreeUI::OrderActiveStats() {
  const int32_t tend = CharacterInfo::Instance()->CharInfo.CharTend.Get();
  // Sorts by the text key of ActiveStatOrder, which puts active abilities before inactive ones.
  std::ranges::stable_sort(_ActiveRows, {}, [tend](int32_t index) {
    const TendRow& row = *TableManager::GetTendAbilityByIndex(index);
    return ActiveStatOrder(row, tend::IsNodeActive(row, tend));
  });
}

// Filters the ordered rows without changing them. Filters 1 and 2 leave awakened abilities out
// even when the side matches; filter 3 takes the awakened ones of both sides. The number is kept
// so that UpdateTend can apply the same filter after a new sort.
void TendTreeUI::SelectDropDownTap(int tap) {
  _ActiveTap = tap;
  std::vector<int32_t> shown;
  for (const int32_t index : _ActiveRows) {
    const TendRow& row = *TableManager::GetTendAbilityByIndex(index);
    const bool awaken = IsAwakenGroup(row.TendGroupType);
    bool listed = true;
    if (tap == 1) listed = !awaken && row.TendType == TBL::TendType_Wicked;
    if (tap == 2) listed = !awaken && row.TendType == TBL::TendType_Kindness;
    if (tap == 3) listed = awaken;
    if (listed) shown.push_back(index);
  }
  _TendTreeActiveStatList.Show(shown);
  Object().Find("NoActiveStats")->SetActive(shown.empty());
}

// The base cost is the next level's, as is every other cost of the step.
void TendTreeUI::SetSelectTendAbility(const TendRow* row) {
  _SelectTendAbility = row;
  if (row != oldSelectTendAbility) oldSelectTendAbility = row;
  if (!row) {
    _BaseResourceSeq = 0;
    return;
  }
  const auto next = row->NextIndex != 0 ? TableManager::GetTendAbilityByIndex(row->NextIndex) : nullptr;
  // Stays 0 when there is no next level or the base item is not owned.
  _BaseResourceSeq = next ? SeqOf(next->BaseItem) : 0;
  const bool normal = row->TendGroupType == TBL::TendGroupType_Normal;
  // Goes over the whole board of the row's group, so the node chosen before is deselected in the
  // same pass.
  for (const auto& node : normal ? NormalNodes() : SuperNodes()) {
    node->OnSelected(node->Row() && node->Row()->Index == row->Index);
  }
}

// An existing selection is picked again rather than replaced, which works out its costs and
// amounts anew.
void TendTreeUI::SelectFirstBtn() {
  if (_SelectTendAbility) return SelectTendTreeBtn(_SelectTendAbility);
  const int32_t awaken = UserInfo::Instance()->TendAwaken;
  const auto nodes = awaken == 0 || awaken == 1 ? NormalNodes()
                     : IsAwakenGroup(awaken)    ? SuperNodes()
                                                : std::vector<Ref<TendTreeStatBtn>>{};
  if (!nodes.empty() && nodes.front()->Row()) SelectTendTreeBtn(nodes.front()->Row());
}

// Selects by table index on either board. A negative index, or one that no node shows, keeps the
// current selection and merely refreshes it.
void TendTreeUI::FindSelectTendAbility(int32_t tendIndex) {
  if (tendIndex >= 0) {
    for (const auto& nodes : {NormalNodes(), SuperNodes()}) {
      const auto match = std::ranges::find_if(nodes, [&](const auto& node) {
        return node->Row() && static_cast<int32_t>(node->Row()->Index) == tendIndex;
      });
      if (match != nodes.end()) _SelectTendAbility = (*match)->Row();
    }
  }
  SelectTendTreeBtn(_SelectTendAbility);
}

// Rebuilds the whole detail panel for a node. The order counts: the next row is stored before the
// rate toggle is applied, and the base cost is judged before the second cost, because the helpers
// called later read those fields.
void TendTreeUI::SelectTendTreeBtn(const TendRow* row) {
  if (!row) return;
  // Cleared first and set again by OnPer100Toggle further down. A step that is certain, or takes
  // no rate item, so ends up with 0.
  _CheatResourceSeq = 0;
  // Another row switches the rate item off, so it is not spent on a node it was not chosen for.
  // The test must precede SetSelectTendAbility, which makes both pointers equal. Picking the same
  // row again keeps the toggle.
  if (row != oldSelectTendAbility && _RateItemToggle->IsOn()) _RateItemToggle->SetOn(false);
  SetSelectTendAbility(row);
  const SceneObject& detail = *Object().Find("NodeDetail");
  detail.Find("NodeName")->Get<Text>()->SetText(ToLocales(row->LocaleGroup));
  detail.Find("NodeAbility")->Get<Text>()->SetText(ToLocales(EnumName(row->AbilityType)));
  detail.Find("NowValue")->Get<Text>()->SetText(std::to_string(row->Value));

  // A next index of 0 marks the highest level. The costs and the next row are reset as well as
  // hidden, so that nothing of the node picked before remains in the fields.
  if (row->NextIndex == 0) {
    _MaxLevel->SetActive(true);
    _RateItem->SetActive(false);
    _SuccessRate->SetActive(false);
    _Costs->SetActive(false);
    _RateItemToggle->SetInteractable(false);
    _SelectResourceIndex = 0;
    _SelectResourceCount = _BaseResourceSeq = _SelectResourceSeq = 0;
    _NextTendAbilityTable = nullptr;
    _StatLevelupBtn->SetInteractable(false);
    _SecondCostBtn->SetInteractable(false);
    _NextValue->SetText(ToLocales("TendAbility_Max"));
    return;
  }
  _MaxLevel->SetActive(false);
  _Costs->SetActive(true);
  const auto next = TableManager::GetTendAbilityByIndex(row->NextIndex);
  _NextTendAbilityTable = next.Get();
  if (!next) return;

  // With a next rate of 10,000,000 neither the rate nor the rate item is shown; with 2,500,000 the
  // rate shows, and the item too if the step allows one.
  const bool certain = next->Rate >= kCertain;
  _SuccessRate->SetActive(!certain);
  _RateItem->SetActive(!certain && next->IsUseCheatItem);
  if (!certain) _SuccessPer->SetText(RateText(next->Rate));
  if (!certain && next->IsUseCheatItem) {
    if (const auto item = TableManager::GetItem(next->CheatItemIndex)) {
      const auto owned = Owned(next->CheatItemIndex);
      const int64_t amount = owned ? owned->ItemAmount : 0;
      const SceneObject& rateItem = *_RateItem;
      rateItem.Find("RateItemSlot")
          ->Get<ItemSlot>()
          ->OnlyItemSetting(item->IconImgName, 0, amount, static_cast<int32_t>(item->Index), "atlas_item");
      rateItem.Find("RateItemName")->Get<Text>()->SetText(Helpers::GetItemName(item, 0));
      rateItem.Find("RateItemDesc")
          ->Get<Text>()
          ->SetText(ToLocales("TendAbility_UI_010", RatePercent(next->CheatItemAddRate)));
      rateItem.Find("NoRateItem")->SetActive(amount <= 0);
      // The toggle can be used only with at least one rate item in hand.
      _RateItemToggle->SetInteractable(amount > 0);
    }
    // Applies the toggle as it stands, since picking the same node again may find it still on.
    // This puts back the sequence cleared above and replaces the plain rate text.
    OnPer100Toggle(_RateItemToggle->IsOn());
  }

  ShowItemIcon(_Costs->Find("BaseCostIcon")->Get<Image>(), next->BaseItem);
  _SecondCostBtn->SetInteractable(true);
  _NextValue->SetText(std::to_string(next->Value));
  _BaseCost->SetText(Helpers::DrawNumber(next->Cost));
  const auto base = Owned(next->BaseItem);
  // Owning none of the base item counts as not enough. UpdateSelectItemText reads this flag, so it
  // has to be set before SelectSecondCost runs.
  _IsNeedFirstResourceOk = base && base->ItemAmount >= next->Cost;
  _BaseCost->SetColor(_IsNeedFirstResourceOk ? Color{1, 0.92f, 0.016f, 1} : Color{1, 0, 0, 1});

  // The two lists run in parallel: position i holds the item and the amount of one choice. Entries
  // with an index below 1 are skipped, which leaves 0 free to mean "no item chosen".
  _TempSelectResourceIndexs.clear();
  _TempSelectResourceValues.clear();
  for (const ItemEntry& entry : ParseItemEntries(next->SelectItemList)) {
    if (entry.Index < 1) continue;
    _TempSelectResourceIndexs.push_back(static_cast<int32_t>(entry.Index));
    _TempSelectResourceValues.push_back(entry.Count);
  }
  // A step without a second cost needs none, and must not carry another node's.
  if (_TempSelectResourceIndexs.empty()) {
    _SelectResourceIndex = 0;
    _SelectResourceCount = _SelectResourceSeq = 0;
    _SecondCostIcon->Object().SetActive(false);
    _SecondCost->SetText("");
    _SecondCostChoice->SetActive(false);
    // Without a second cost the base cost alone decides whether the button works.
    _StatLevelupBtn->SetInteractable(_IsNeedFirstResourceOk);
    return;
  }
  _SecondCostChoice->SetActive(_TempSelectResourceIndexs.size() > 1);
  // Keeps the item chosen earlier if this step accepts it too. With choices 11, 12 and 13 and item
  // 12 chosen before, position 1 is taken; with item 20 chosen before, it falls back to position
  // 0.
  size_t chosen = 0;
  if (_SelectResourceIndex != 0) {
    for (size_t i = 0; i < _TempSelectResourceIndexs.size(); ++i) {
      if (_TempSelectResourceIndexs[i] == _SelectResourceIndex) chosen = i;
    }
  }
  SelectSecondCost(chosen);
}

// Makes one choice the second cost. The position must lie within the lists, as at() throws
// otherwise. The button's state is settled last, through UpdateSelectItemText.
void TendTreeUI::SelectSecondCost(size_t entry) {
  _SelectResourceIndex = _TempSelectResourceIndexs.at(entry);
  _SelectResourceCount = _TempSelectResourceValues.at(entry);
  _SecondCost->SetText(Helpers::DrawNumber(_SelectResourceCount));
  _SecondCostIcon->Object().SetActive(true);
  ShowItemIcon(_SecondCostIcon, _SelectResourceIndex);
  _SelectResourceSeq = SeqOf(_SelectResourceIndex);
  UpdateSelectItemText(_SelectResourceIndex, _SelectResourceCount);
}

// Runs both from the toggle and from SelectTendTreeBtn. Without a next level there is no rate to
// show, and the sequence is simply cleared.
void TendTreeUI::OnPer100Toggle(bool on) {
  if (!_NextTendAbilityTable) {
    _CheatResourceSeq = 0;
    return;
  }
  const TendRow& next = *_NextTendAbilityTable;
  _CheatResourceSeq = on ? SeqOf(next.CheatItemIndex) : 0;
  // Adds the item's bonus and stops at 100 percent: 9,500,000 + 1,000,000 is 10,500,000 and
  // becomes 10,000,000. The sum is made in 64 bits, so it cannot wrap before the cap applies.
  _SuccessPer->SetText(
      RateText(on ? std::min<uint64_t>(uint64_t{next.Rate} + next.CheatItemAddRate, kCertain) : next.Rate));
}

// Opens the chooser when there is one, and otherwise steps to the next choice with every click.
void TendTreeUI::OnClick_SelectCostBtn() {
  if (_TempSelectResourceIndexs.empty()) return;
  if (const auto inputer = ResourceInputer::Instance()) {
    inputer->CallResourceInputer(
        this,
        [this](const SelectResource& choice) {
          // Item and amount must both match, because the same item may be offered in two amounts.
          // An answer that matches nothing leaves the cost as it is.
          for (size_t i = 0; i < _TempSelectResourceIndexs.size(); ++i) {
            if (_TempSelectResourceIndexs[i] == choice.SelectResourceItemIndex &&
                _TempSelectResourceValues[i] == choice.SelectResourceCount)
              return SelectSecondCost(i);
          }
        },
        ToLocales("TendAbility_UI_012"), _TempSelectResourceIndexs, _TempSelectResourceValues);
    return;
  }
  const auto current = std::ranges::find(_TempSelectResourceIndexs, _SelectResourceIndex);
  const auto position = static_cast<size_t>(current - _TempSelectResourceIndexs.begin());
  // Wraps round at the end: of three choices, position 2 leads to (2 + 1) % 3, which is 0. An item
  // missing from the list starts over at 0.
  SelectSecondCost(current == _TempSelectResourceIndexs.end() ? 0 : (position + 1) % _TempSelectResourceIndexs.size());
}

// Colours the second cost by whether it can be paid, and enables the level-up button only when the
// base cost can be paid as well.
void TendTreeUI::UpdateSelectItemText(int32_t index, int64_t count) {
  const auto owned = Owned(index);
  if (owned && owned->ItemAmount >= count) {
    _SecondCost->SetColor(Color::Bytes(190, 160, 40));
    _StatLevelupBtn->SetInteractable(_IsNeedFirstResourceOk);
  } else {
    _SecondCost->SetColor(Color::Bytes(220, 30, 0));
    _StatLevelupBtn->SetInteractable(false);
  }
}

}  // namespace farland
