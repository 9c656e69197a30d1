// How a running tutorial step answers what the player did. An event that the step does not expect does nothing; any
// event outside a step releases every tutorial lock, so that no window stays locked after a step was left. Every
// window is reached by its layout path, by what it answers it shows (shown_control.h), or by the holds and asks that it
// hears (tutorial_event.h); any of them may be absent.

#include "data/tables/groups/item_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/toggle.h"
#include "engine/rx/timers.h"
#include "field/battle.h"
#include "foundation/facts.h"
#include "ui/features/mission/view/tutorial_steps.h"
#include "ui/features/mission/view/tutorial_ui.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/shown_control.h"
#include "ui/framework/top_menu_btn_view.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/window.h"

namespace farland {
namespace {

using namespace tutorial;

Ref<SceneObject> EmptyQuickSlot() { return ControlShowing(Showing::EmptyQuickSlot); }

Ref<SceneObject> SettingQuickSlot() { return ControlShowing(Showing::QuickSlotBeingSet); }

void ScrollQuickSlots(bool value) { Hold(TutorialHold::QuickSlotScroll, !value); }

Ref<SceneObject> BagSlotOf(int32_t itemIndex) { return ControlShowing(Showing::BagItem, itemIndex); }

// The skill step's first line, on the skill book's button; the next one is the skill's, in the open book.
constexpr int32_t kOpenSkillsLine = 0;

// The lines of the steps led through the bag or the skill book after their first, on the button that opens it, named
// where they point, as the player may leave the road and come back to it (the bag put away under another window and
// opened again by the tracker): the item or the skill to choose, the next tap (on it again, or on the empty quick
// slot), and the drag that lets the slot fire by itself. The way out takes the step's last line.
constexpr int32_t kChooseLine = 1, kNextTapLine = 2, kDragLine = 3;

// The character step's lines after its first, on the portrait, named where they point, as the player may put the step
// away, leave the character window and open it again by the portrait, which frames the stats page's tab anew: that
// tab, the button to all the abilities, the Next button beside them, and the window's X.
constexpr int32_t kStatsTabLine = 1, kAllAbilitiesLine = 2, kAbilitiesNextLine = 3, kCharacterCloseLine = 4;

// The enchant step's lines, one for each control of its guided road: the bag's button, the scroll in the bag (chosen,
// then used), and in the enchant window the piece and the enchant button; then the window's tabs, for a window opened
// on the list that lacks what the step still needs. The bag's and the window's lines are named where they point, as
// the player may go from one to the other and back.
constexpr int32_t kChooseScrollLine = 1, kUseScrollLine = 2, kChooseGearLine = 3, kTapEnchantLine = 4, kGearTabLine = 5,
                  kScrollTabLine = 6;

// What the enchant window needs for the step: a piece of one of its lists, chosen from that list's tab.
struct EnchantNeed {
  int32_t item;
  const char* tab;
  int32_t chooseLine, tabLine;
};

// The tab of that path while it is not the one chosen.
Ref<SceneObject> TabToChoose(const char* path) {
  const auto tab = FindControl(path);
  const auto* toggle = tab ? tab->Peek<Toggle>() : nullptr;
  return toggle && !toggle->IsOn() ? tab : nullptr;
}

// The bag's chosen item is the quest's.
bool AlreadyChosen() {
  const auto quest = NowQuest();
  const auto index = quest ? static_cast<int32_t>(quest->ItemIndex) : -1;
  return index >= 0 && ControlShowing(Showing::ChosenBagItem, index);
}

// A slot that never fires by itself: a scroll's, which the bar takes, or none at all for an item that the bar refuses,
// such as a ticket.
bool NeverFiresByItself(int32_t itemIndex) {
  const auto row = TableManager::GetItem(itemIndex);
  return row && !row->IsAuto;
}

void ChooseShopTab(const char* path) {
  const auto tab = FindControl(path);
  if (const auto toggle = tab ? tab->Get<Toggle>() : nullptr) toggle->SetOn(true);
}

}  // namespace

// A step that moves its focus on follows what the player did, also after a tap beside the lifted control put its
// overlay away: the overlay comes back with the frame, so that no frame and line stand without the dim round them.
void TutorialUI::FocusOver(Ref<SceneObject> target, Ref<SceneObject> sub, std::optional<int32_t> line) {
  if (!target) return;
  ReturnFocus(true);
  PickTutorialObj(target, true, sub, line);
  if (!IsTutorialOn()) OnUI(true);
}

bool TutorialUI::FocusBagItem(int32_t item, Ref<SceneObject> sub, std::optional<int32_t> line) {
  const auto slot = BagSlotOf(item);
  if (!slot) return false;
  FocusOver(slot, std::move(sub), line);
  _FramedBagItem = item;
  return true;
}

bool TutorialUI::FramedItemGone() const { return _FramedBagItem > 0 && !BagSlotOf(_FramedBagItem); }

void TutorialUI::FocusBagClose(Ref<SceneObject> sub) {
  FocusOver(FindControl(kInventoryCloseBtn), std::move(sub), _Boxes.LastLine());
}

// The enchant window tells of a piece as it takes it, before its lists and its button follow, and it may be opened
// from the character window on the worn piece, before the step has led there: the step looks at the window once it
// has settled, and points at what it still needs, with the line that names it.
void TutorialUI::FollowEnchantWindow(TutorialType type) {
  if (!NowQuest()) return;
  if (type == TutorialType::OPENENCHANT) Hold(TutorialHold::EnchantScroll);
  if (type == TutorialType::CLICKENCHANTITEM) ClickBlock(kClickBlockSeconds);
  _EnchantFollow = After(this, 0, [this, type] { PointInEnchantWindow(type); });
}

void TutorialUI::PointInEnchantWindow(TutorialType type) {
  const auto quest = NowQuest();
  const Ref<SceneObject> root = FindControl(kEnchantRoot);
  if (_NowTutorialIndex != 1000008 || !quest || !root) return;
  const auto gear = static_cast<int32_t>(quest->ItemIndex);
  std::vector<EnchantNeed> needs;
  for (const EnchantNeed& need :
       {EnchantNeed{gear, kEnchantGearTab, kChooseGearLine, kGearTabLine},
        EnchantNeed{kEnchantStepItem, kEnchantScrollTab, kChooseScrollLine, kScrollTabLine}}) {
    if (!ControlShowing(Showing::EnchantSetItem, need.item)) needs.push_back(need);
  }
  // What the list shows comes first, the piece before the scroll; else the tab of a list that would show it.
  Ref<SceneObject> target = needs.empty() ? FindControl(kEnchantBtn) : nullptr;
  int32_t line = kTapEnchantLine;
  for (const EnchantNeed& need : needs) {
    if (!target && (target = ControlShowing(Showing::EnchantItem, need.item))) line = need.chooseLine;
  }
  for (const EnchantNeed& need : needs) {
    if (!target && (target = TabToChoose(need.tab))) line = need.tabLine;
  }
  // A window that shows nothing for the step to point at, without the quest's piece, ends it; taking a piece never did.
  if (!target) {
    // The list that the opening held for the step scrolls again.
    if (type == TutorialType::OPENENCHANT) Hold(TutorialHold::EnchantScroll, false);
    if (type != TutorialType::SETENCHANTITEM) EndStep();
    return;
  }
  // A tab tells the step nothing of itself, and it hides the list that the step may point into: the step looks again
  // at the list that it brings, as after a pick in a list.
  for (Subscription& watch : std::exchange(_EnchantTabWatches, {})) watch.Cancel();
  for (const char* path : {kEnchantGearTab, kEnchantScrollTab}) {
    const auto tab = FindControl(path);
    if (auto* toggle = tab ? tab->Peek<Toggle>() : nullptr) {
      _EnchantTabWatches.push_back(toggle->Listen(this, [this](bool on) {
        if (on) _EnchantFollow = After(this, 0, [this] { PointInEnchantWindow(TutorialType::CLICKENCHANTITEM); });
      }));
    }
  }
  if (target == FocusTarget()) return;
  FocusOver(target, root, line);
  if (line != kTapEnchantLine) _Delays.push_back(After(this, 0.2, [this] { FocusObjCanvasRefresh(); }));
}

void TutorialUI::EndStep() {
  ClearTutorial();
  OnUI(false);
}

void TutorialUI::CheckTutorial(TutorialType tutorialType, int32_t questItemIndex) {
  const int32_t step = _NowTutorialIndex;
  if (step < 1) return OffTutorialLock();
  using enum TutorialType;
  switch (tutorialType) {
    case OPENINVENTORY: return HookOpenInventory(step);
    case OPENENCHANT:
    case SETENCHANTITEM:
    case CLICKENCHANTITEM:
      if (step == 1000008) FollowEnchantWindow(tutorialType);
      return;
    case DOENCHANTITEM:
      if (step == 1000008) ClearTutorial();
      return;
    case DOEQUIPITEM:
      if (step == 1000002) FocusBagClose(InventoryRoot());
      return;
    case DOUSEITEM:
      if (step == 1000004) {
        FocusBagClose(InventoryRoot());
        return OffTutorialLock();
      }
      if (step == 1000012 && questItemIndex >= 0 && NowQuest() &&
          questItemIndex == static_cast<int32_t>(NowQuest()->ItemIndex)) {
        return FocusBagClose(InventoryRoot());
      }
      if (step == 1000013) {
        OffTutorialLock();
        return EndStep();
      }
      if (step == 1000026) FocusBagClose(nullptr);
      return;
    case DOCHANGEPOLY:
      if (step != 1000005) return;
      OffTutorialLock();
      return EndStep();
    case DOAUTOTOGGLE:
      if (step == 2000000) EndStep();
      return;
    case CLICKQUESTMOVE:
      if (step == 1000027 || step == 1000028 || step == 2000003) EndStep();
      return;
    case CLICKSTATEBUTTON:
      if (step == 1000006 || step == 2000001) FocusOver(FindControl(kStateTab), nullptr, kStatsTabLine);
      return;
    case CLICKSTATETAP:
      if (step == 1000006 || step == 2000001) FocusOver(FindControl(kStatDetailBtn), nullptr, kAllAbilitiesLine);
      return;
    case CLICKSTATEDETAIL:
      if (step == 1000006) {
        OnNextObj(true);
        return FocusOver(FindControl(kStatsTitle), nullptr, kAbilitiesNextLine);
      }
      if (step == 2000001) EndStep();
      return;
    case OPENSKILLUI: {
      if (step != 1000010) return;
      Hold(TutorialHold::SkillWindowOpen);
      Hold(TutorialHold::SkillTooltips);
      const auto quest = NowQuest();
      if (!quest) return;
      const auto skill = static_cast<int32_t>(quest->SkillIndex);
      Ask(TutorialAsk::SnapSkillsTo, skill);
      if (const auto slot = ControlShowing(Showing::Skill, skill)) {
        return FocusOver(slot, FindControl(kSkillRoot), kChooseLine);
      }
      return EndStep();
    }
    case CLICKSKILL:
      if (step != 1000010) return;
      ScrollQuickSlots(false);
      return FocusOver(EmptyQuickSlot(), nullptr, kNextTapLine);
    case CLICKITEM: return HookClickItem(step);
    case CLICKQUICKSLOT:
      // The bag steps ask for the drag that lets the slot fire by itself; an item that never does takes none, and the
      // step goes on as after it.
      if ((step == 1000011 || step == 1000029) && NeverFiresByItself(questItemIndex)) return HookLongPress(step);
      if (step == 1000004 || step == 1000010 || step == 1000011 || step == 1000029) {
        ScrollQuickSlots(false);
        Hold(TutorialHold::QuickSlotSelect);
        FocusOver(EmptyQuickSlot(), nullptr, step == 1000004 ? std::nullopt : std::optional(kDragLine));
        return OnFocusDrag(true);
      }
      if (step == 1000019) {
        Hold(TutorialHold::QuickSlotDelete);
        Hold(TutorialHold::QuickSlotSelect);
        FocusOver(SettingQuickSlot(), nullptr);
      }
      return;
    case OPENSHOP_USE:
      if (step != 1000014) return;
      Ask(TutorialAsk::CloseEvents);
      OnUI(true);
      return Ask(TutorialAsk::ShowShopSales);
    case SHOPCARTENTER:
      if (step == 1000014 && IsTutorialOn()) FocusOver(FindControl(kShopBuyBtn), nullptr);
      return;
    case SHOPBUYITEM:
      if (step != 1000014 || !IsTutorialOn()) return;
      if (PopupController::Instance()) FocusOver(FindControl(kQuestionOkBtn), FindControl(kQuestion));
      return;
    case SHOPBUYEND:
      if (step == 1000014 && IsTutorialOn()) FocusOver(FindControl(kShopCloseBtn), nullptr);
      return;
    case CLICKSHOPTAPSELL:
      if (step != 1000014) return;
      FocusOver(FindControl(kShopSellTab), nullptr);
      OnNextObj(true);
      _NextBtnCountNow = 3;
      return;
    case OPENEXTENDMENU:
      if (step != 1000016) return;
      if (const auto button = FindControl(kGuildMenuBtn)) {
        if (const auto view = button->Get<Button>()) TopMenuBtnView::ShowLock(*view, false);
        FocusOver(button, nullptr);
      }
      return;
    case OPENGUILDMENU:
      if (step != 1000016) return;
      FocusOver(FindControl(kGuildJoinTab), nullptr);
      OnNextObj(true);
      _NextBtnCountNow = 1;
      return;
    case NEXTBTN: return HookNextBtn(step);
    case OPENMAP:
      if (step == 1000030) FocusOver(FindControl(kMapListBtn), nullptr);
      if (step == 1000017) {
        FocusOver(FindControl(kMapWorldTab), nullptr);
        OnNextObj(true);
        _NextBtnCountNow = 0;
      }
      return;
    case CLOSEMAP:
      if (step == 1000017) EndStep();
      return;
    case CLICKMAPQUICKMOVE:
      if (step == 1000030) {
        if (const auto entry = ControlShowing(Showing::MapNpc, 10011)) {
          ReturnFocus(false);
          PickTutorialObj(entry, true, nullptr);
        }
      }
      return;
    case CLICKMAPNPCSLOT:
      if (step != 1000030) return;
      EndStep();
      RemoveClearTutorial(1000014);
      TutorialPlayer(1000014);
      return Ask(TutorialAsk::MoveByQuestAdvice);
    case OPENPOLYFAST:
    case CLICKSELECTVIEWPOLY:
    case CLICKSELECTABILITYPOLY:
    case CLICKSELECTVIEWPOLYSLOT:
    case CLICKSELECTABILITYPOLYSLOT:
    case CLICKSELECTVIEWPOLYACCEPT:
    case CLICKSELECTABILITYPOLYACCEPT: return HookQuickPoly(step, tutorialType);
    case OPENQUICKSLOTSETTING:
      if (step == 1000019) {
        if (!IsInventoryOpen()) {
          FocusOver(FindControl(kInventoryBtn), nullptr);
          return OnUI(true);
        }
        _Boxes.Advance();
        OnUI(true);
        return HookOpenInventory(step);
      }
      // The bar's gear is no control of the skill step's road: the step points again where the book stands, with the
      // line of that control, wherever its count of lines had got to.
      if (step == 1000010) {
        if (!IsWindowOpen(kSkillWindow)) {
          FocusOver(FindControl(kSkillBtn), nullptr, kOpenSkillsLine);
          return OnUI(true);
        }
        Ask(TutorialAsk::ShowAllSkillGroups);
        _Boxes.Seek(kOpenSkillsLine);
        _Boxes.Advance();
        OnUI(true);
        return CheckTutorial(OPENSKILLUI, -1);
      }
      return;
    case CLICKQUICKSLOTAUTO: return HookQuickSlotAuto(step);
    case CLICKQUICKSLOTLONGAUTO: return HookLongPress(step);
    case CLICKSTATECLOSEBUTTON:
      if (step == 1000006) EndStep();
      return;
    default: return;
  }
}

void TutorialUI::HookOpenInventory(int32_t step) {
  // The steps that open the bag by its button choose their item with their second line.
  const auto focusQuestItem = [this](bool over, std::optional<int32_t> line) {
    const auto quest = NowQuest();
    if (!quest || !FocusBagItem(static_cast<int32_t>(quest->ItemIndex), over ? InventoryRoot() : nullptr, line)) {
      EndStep();
    }
  };
  switch (step) {
    case 1000002:
    case 1000011:
      TutorialOpenInventoryLockProcess();
      if (NowQuest()) focusQuestItem(true, kChooseLine);
      return;
    case 1000004:
    case 1000012: TutorialOpenInventoryLockProcess(); return focusQuestItem(true, kChooseLine);
    case 1000008:
      TutorialOpenInventoryLockProcess();
      if (!FocusBagItem(kEnchantStepItem, InventoryRoot(), kChooseScrollLine)) EndStep();
      return;
    case 1000009: TutorialOpenInventoryLockProcess(); return focusQuestItem(false, std::nullopt);
    case 1000026: TutorialOpenInventoryLockProcess(); return focusQuestItem(false, kChooseLine);
    case 1000013:
      TutorialOpenInventoryLockProcess();
      if (QuestItemSlot()) {
        if (const auto item = TableManager::GetItem(static_cast<int32_t>(NowQuest()->ItemIndex))) {
          _NextQuestPoly = item->PolyIndex;
        }
      }
      return focusQuestItem(true, kChooseLine);
    case 1000014: TutorialOpenInventoryLockProcess(); return OffTutorialLock();
    case 1000019:
      TutorialOpenInventoryLockProcess();
      if (NowQuest()) focusQuestItem(false, std::nullopt);
      return;
    default: return;
  }
}

// The quick form picker: the look's button, the form that the bag step gave (or the first), accept, the abilities'
// button, the same again, and the change. A picker with no form to point at ends the step.
void TutorialUI::HookQuickPoly(int32_t step, TutorialType type) {
  if (step != 1000005 || !IsWindowOpen(kQuickPolyWindow)) return;
  const auto guided = [&] {
    return _NextQuestPoly != 0 ? ControlShowing(Showing::QuickForm, static_cast<int32_t>(_NextQuestPoly))
                               : FindControl(kQuickPolyFirst);
  };
  using enum TutorialType;
  switch (type) {
    case OPENPOLYFAST: return FocusOver(FindControl(kQuickPolyViewBtn), nullptr);
    case CLICKSELECTVIEWPOLY:
    case CLICKSELECTABILITYPOLY: {
      ClickBlock(kClickBlockSeconds);
      const auto form = guided();
      return form ? FocusOver(form, nullptr) : EndStep();
    }
    case CLICKSELECTVIEWPOLYSLOT:
    case CLICKSELECTABILITYPOLYSLOT: return FocusOver(FindControl(kQuickPolyAcceptBtn), nullptr);
    case CLICKSELECTVIEWPOLYACCEPT: return FocusOver(FindControl(kQuickPolyAbilityBtn), nullptr);
    case CLICKSELECTABILITYPOLYACCEPT: return FocusOver(FindControl(kQuickPolyChangeBtn), nullptr);
    default: return;
  }
}

void TutorialUI::HookClickItem(int32_t step) {
  switch (step) {
    case 1000002:
    case 1000004:
    case 1000005:
    case 1000012:
    case 1000013:
    case 1000026:
      if (!NowQuest()) return;
      ClickBlock(kClickBlockSeconds);
      if (AlreadyChosen()) return;
      // The polymorph step opens the bag itself, with no line for its button.
      if (!FocusBagItem(static_cast<int32_t>(NowQuest()->ItemIndex), step == 1000026 ? nullptr : InventoryRoot(),
                        step == 1000005 ? std::nullopt : std::optional(kNextTapLine))) {
        EndStep();
      }
      return;
    case 1000008: {
      if (!BagSlotOf(kEnchantStepItem)) return EndStep();
      ClickBlock(kClickBlockSeconds);
      if (!ControlShowing(Showing::ChosenBagItem, kEnchantStepItem)) {
        FocusBagItem(kEnchantStepItem, InventoryRoot(), kUseScrollLine);
      }
      return;
    }
    case 1000011:
    case 1000029: ScrollQuickSlots(false); return FocusOver(EmptyQuickSlot(), nullptr, kNextTapLine);
    case 1000019: return FocusOver(SettingQuickSlot(), nullptr);
    default: return;
  }
}

void TutorialUI::HookNextBtn(int32_t step) {
  switch (step) {
    case 1000006:
      if (const auto close = FindControl(kCharacterCloseBtn)) {
        OnNextObj(false);
        FocusOver(close, nullptr, kCharacterCloseLine);
      }
      return;
    case 1000014: return HookShopTour();
    case 1000016:
      if (_NextBtnCountNow == 0) {
        EndStep();
        SaveClearTutorial(1000016);
      } else if (_NextBtnCountNow == 1) {
        FocusOver(FindControl(kGuildCreateTab), nullptr);
        OnNextObj(true);
        _NextBtnCountNow = 0;
      }
      return;
    case 1000017:
      if (_NextBtnCountNow == 0) {
        OnNextObj(false);
        FocusOver(FindControl(kMapCloseBtn), nullptr);
      }
      return;
    default: return;
  }
}

// From the sell tab the tour goes back through the skill book, equipment and use tabs, one a press, and then points
// at the quest's product.
void TutorialUI::HookShopTour() {
  const auto tab = [this](const char* path, int32_t next) {
    ChooseShopTab(path);
    FocusOver(FindControl(path), nullptr);
    OnNextObj(true);
    _NextBtnCountNow = next;
  };
  switch (_NextBtnCountNow) {
    case 0: {
      OnNextObj(false);
      Hold(TutorialHold::ItemTooltips);
      Hold(TutorialHold::ItemLongTouch);
      Hold(TutorialHold::ShopProductScroll);
      const auto quest = NowQuest();
      if (!quest) return;
      if (const auto product = ControlShowing(Showing::ShopProduct, static_cast<int32_t>(quest->ShopIndex))) {
        FocusOver(product, nullptr);
        _Delays.push_back(After(this, 0.2, [this] { FocusObjCanvasRefresh(); }));
        return;
      }
      return EndStep();
    }
    case 1: return tab(kShopUseTab, 0);
    case 2: return tab(kShopEquipTab, 1);
    case 3: return tab(kShopSkillBookTab, 2);
    default: return;
  }
}

void TutorialUI::HookQuickSlotAuto(int32_t step) {
  if (step != 1000019 && step != 1000010) return;
  EndStep();
  // The step is over, so its holds go before the window that it held is closed: the switch comes with the request,
  // ahead of any long-press tail that would have let them go.
  OffTutorialLock();
  Hold(TutorialHold::QuickSlotDelete, false);
  if (step == 1000019) Ask(TutorialAsk::CloseBag);
  if (step == 1000010) Ask(TutorialAsk::CloseSkills);
  AutoTail();
}

void TutorialUI::AutoTail() {
  Hold(TutorialHold::QuestTrackerButton);
  Ask(TutorialAsk::ReceiveQuestReward);
  Ask(TutorialAsk::CloseQuickSlotSetting);
}

void TutorialUI::HookLongPress(int32_t step) {
  switch (step) {
    case 1000004:
      FocusBagClose(InventoryRoot());
      if (QuestItemSlot() && Battle::Instance()) {
        _IsSendingUseItem = true;
        Ask(TutorialAsk::UseBagItem, static_cast<int32_t>(NowQuest()->ItemIndex));
      }
      return LongPressTail();
    case 1000010: FocusOver(FindControl(kSkillCloseBtn), FindControl(kSkillRoot)); return LongPressTail();
    case 1000011: FocusBagClose(InventoryRoot()); return LongPressTail();
    case 1000029: FocusBagClose(nullptr); return LongPressTail();
    default: return;
  }
}

void TutorialUI::LongPressTail() {
  Hold(TutorialHold::QuickSlotSelect, false);
  OffTutorialLock();
  OnFocusDrag(false);
}

}  // namespace farland
