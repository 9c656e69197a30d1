/*
 * Runs a collection window with two modes, a list to browse and a fusion tab, over one shelf of
 * entries and one grid that shows them. Tab and filter changes go through ChangeCategory, taps on
 * the grid through SelectSlotView, and both lead to SetSelection, which keeps the grid's
 * highlight, the grade aura and the detail in step. _InCompose decides what a tap means and
 * whether a detail is shown, so both tab methods set it before they rebuild the list.
 * OnMessageStart gathers the fusion slots and effect anchors that opening and the fusion tab rely
 * on.
 */
#include "ui/features/pets/view/collection_frame.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>
#include <utility>

#include "data/state/character_info.h"
#include "data/tables/locale_text.h"
#include "engine/canvas/widgets.h"
#include "rules/object_chores.h"
#include "ui/features/cash_shop/view/cash_shop_ui.h"
#include "ui/features/cash_shop/view/slot_machine.h"
#include "ui/features/pets/view/collection_slot.h"
#include "ui/framework/battle_ui_controller.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

// Indexed like _GradeToggles and the counts in UpdateTitles: 0 is the tab of all grades, 1 to 6
// are the grades themselves. The three must keep the same order and length.
constexpr const char* kGradeTitles[] = {"PolyUi_013",         "TabType_PolyGrade1", "TabType_PolyGrade2",
                                        "TabType_PolyGrade3", "TabType_PolyGrade4", "TabType_PolyGrade5",
                                        "TabType_PolyGrade6"};

}  // namespace

CollectionFrame::CollectionFrame() { _UIType = UIType::FULL; }

void CollectionFrame::ConfigureExtraObservers() {
  _CloseBtn->Clicked.Subscribe(this, [this] {
    Close();
    ReleaseEffects();
  });
  _ShopLinkBtn->Clicked.Subscribe(this, [this] { OnClick_ShopLinkBtn(); });
  BattleUIController::OfferLinkMenu(IsPet() ? LinkMenuType::PET : LinkMenuType::POLY, *this);
  for (size_t grade = 0; grade < _GradeToggles.size(); ++grade) {
    // A grade tab keeps the current ownership filter, so switching grades inside the fusion still
    // lists only spares. The bottom toggles do the reverse: they change the filter and keep the
    // grade.
    _GradeToggles[grade]->Changed.Subscribe(this, [this, grade](bool) {
      RestoreCompose();
      ChangeCategory(static_cast<int32_t>(grade), _SelectHaveTap);
    });
  }
  _AllBottomToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ChangeCategory(_SelectClassTap, SelectHaveTap::All);
  });
  _HaveBottomToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ChangeCategory(_SelectClassTap, SelectHaveTap::Have);
  });
  _NotHaveBottomToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ChangeCategory(_SelectClassTap, SelectHaveTap::NotHave);
  });
  _DesignToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) OnDesignToggle();
  });
  _ComposeToggle->Changed.Subscribe(this, [this](bool on) {
    if (on) ShowComposeTab();
  });
  _AutoBtn->Clicked.Subscribe(this, [this] { AutoEnterSlotLogic(); });
  _ComposeBtn->Clicked.Subscribe(this, [this] { OnClick_ComposeBtn(); });
  _EffectStartBtn->Clicked.Subscribe(this, [this] { OnClick_EffectStartBtn(); });
  _EffectSkipBtn->Clicked.Subscribe(this, [this] { OnClick_EffectSkipBtn(); });
  _ResultBtn->Clicked.Subscribe(this, [this] { OnClick_ResultBtn(); });
  // The grid must not select by itself, since in the fusion a second tap on the selected cell has
  // another meaning. SelectSlotView decides, and SetSelection moves the highlight.
  _Grid.SelectOnTap(false);
  _Grid.Tapped.Subscribe(this, [this](const Shared<ShelfEntry>& entry) {
    if (const Ref<CollectionSlot> cell = _Grid.RowOf(entry)) SelectSlotView(*cell);
  });
}

void CollectionFrame::OnMessageStart() {
  for (const Ref<CollectionSlot>& slot : Object().Find("ComposeSlots")->GetAllInChildren<CollectionSlot>()) {
    slot->Tapped = [this](CollectionSlot& tapped) {
      ClickComposeSlot(tapped, true);
      CheckComposeBtn();
    };
    _ComposeSlots.push_back(slot);
  }
  // The reel's own listener comes first: a skip has already stopped it when this one hears.
  _ComposeSlotMachine->reel.OnStatusChange([this](ReelStatus status) {
    if (status == ReelStatus::Skip && _ComposeSlotMachine->IsRunning()) ReelSkip(_GetResultIndex);
    if (status == ReelStatus::Finish) ComposeSlotMachineFinish();
  });
  for (const Ref<CollectionSlot>& slot : _ComposeSlots) slot->Clear();

  // The grade auras' anchors (the window makes their effects), then the fusion's ready effects: the backs, each
  // slot's by grade, and the button's.
  const std::string_view family = IsPet() ? "Pet" : "Poly";
  SceneObject& root = Object();
  // Grade g is stored at g - 1, which OnGradeEffect counts on. An anchor that is not found keeps
  // its empty place, so the later grades do not shift.
  for (int grade = 1; grade <= 7; ++grade) {
    _GradeEffects.push_back(root.Find(fmt::format("{}GradeEffect_{:02}", family, grade)));
  }
  for (int grade = 1; grade <= 6; ++grade) {
    const std::string back = fmt::format("Effect{}SlotBack_{:02}", family, grade);
    // Grades 1 and 2 have no back glow but still take a null place, so grade 3 sits at index 2 and
    // readers can use grade - 1 throughout.
    _ReadyBacks.push_back(grade >= 3 ? root.Find(back) : nullptr);
    if (grade >= 3) _ComposeEffects.Add(root, back, fmt::format("effect_polyslot_ready_back_{:02}", grade), Vec3(1));
  }
  for (size_t slot = 1; slot <= MaterialCount(); ++slot) {
    // One row per material slot and one column per grade: slot 2 at grade 5 is _SlotReadies[1][4].
    // The number of rows follows the family's MaterialCount.
    std::vector<Ref<SceneObject>>& readies = _SlotReadies.emplace_back();
    for (int grade = 1; grade <= 6; ++grade) {
      const std::string anchor =
          IsPet() ? fmt::format("EffectPetSlot{}_{:02}", slot, grade) : fmt::format("EffectPolySlot{}_{}", slot, grade);
      readies.push_back(root.Find(anchor));
      _ComposeEffects.Add(root, anchor, fmt::format("effect_polyslot_ready_{:02}", grade), Vec3(1));
    }
  }
  _ComposeEffects.Add(root, "Effect_ComposeBtn_Back", "effect_polyslot_compose_d", Vec3(1));
  _ComposeEffects.Add(root, "Effect_ComposeBtn_Front", "effect_polyslot_compose_u", Vec3(1));

  // The reveal's: the closed and the opening book, the impact, a line per grade, the reel's light and the bolts.
  _RevealEffects.Add(root, "EffectNoOpen", "effect_book_bg", Vec3(1));
  // Shares its anchor with the effect before it. Each Add makes a slot of its own, so both effects
  // are made there.
  _RevealEffects.Add(root, "EffectNoOpen", "effect_book_scene_0", Vec3(1));
  _RevealEffects.Add(root, "EffectOpenDoor", "effect_book_scene_1", Vec3(1));
  _RevealEffects.Add(root, "EffectImpact", "effect_select_impect_01", Vec3(1));
  for (int line = 0; line <= 6; ++line) {
    _RevealEffects.Add(root, fmt::format("EffectRank{:02}", line), fmt::format("effect_select_line_{:02}", line),
                       Vec3(0));
  }
  _RevealEffects.Add(root, "Effect_SlotMachineActive", "effect_book_slot line", Vec3(1));
  _RevealEffects.Add(root, "Effect_SlotMachineBg", "effect_book_slot line_bg", Vec3(1));
  for (int bolt = 0; bolt <= 6; ++bolt) {
    _RevealEffects.Add(root, fmt::format("Effect_Thunderbolt_{:02}", bolt),
                       fmt::format("effect_book_thunderbolt_{:02}", bolt), Vec3(1));
  }
  OnGradeEffect(0);
}

void CollectionFrame::ReleaseEffects() {
  _ComposeEffects.Release();
  _RevealEffects.Release();
}

void CollectionFrame::OnGradeEffect(int32_t grade) {
  // The comparison is with at + 1, so grade 3 turns on index 2 alone, while 0 or a negative grade
  // matches nothing and turns every aura off. cmp_equal compares the unsigned index with a signed
  // grade without converting -1 to a huge number.
  for (size_t at = 0; at < _GradeEffects.size(); ++at) {
    if (_GradeEffects[at]) _GradeEffects[at]->SetActive(std::cmp_equal(at + 1, grade));
  }
}

void CollectionFrame::OnOpened() {
  LoadDesignResource();
  _ComposeEffects.Load();
  // Clears what an earlier opening may have left behind: a pending request, the blocked screen and
  // the reveal. The tab and filter go back to their defaults as well, and OnFrameOpened comes
  // last, when the list it shows already exists.
  _sendServerReq = false;
  OnBlockScreen(false);
  _ComposeSetOkEffect->SetActive(false);
  _SuccessObj->SetActive(false);
  _SelectClassTap = 0;
  _SelectHaveTap = SelectHaveTap::All;
  ClearCompose();
  MakeList();
  _GradeToggles[0]->SetOnSilently(true);
  _AllBottomToggle->SetOnSilently(true);
  OnFrameOpened();
}

void CollectionFrame::OnClosed() {
  ClearNewList();
  OffTapNewAll();
  ClearCompose();
  ClearList();
  _GradeToggles[0]->SetOnSilently(true);
}

void CollectionFrame::ClearList() {
  // The selection is dropped along with the cells, so that it never refers to a cell of a list
  // that is gone.
  _Selected = nullptr;
  _Grid.Clear();
  _Shelf.Clear();
}

void CollectionFrame::MakeList() {
  ClearList();
  _Shelf.Fill(Records());
  // ClearList has just emptied the shelf, so the marks are put on again from the family's own
  // list, before the grid shows the entries.
  for (const int32_t marked : NewMarks()) _Shelf.MarkNew(marked);
  _Grid.Show(_Shelf.OnScreen());
}

// A record of an entry that is listed only sets its count.
void CollectionFrame::AddEntry(const Entry& entry) {
  // Three outcomes: no entry means the shelf did not take the record, a fresh one gets a new cell,
  // and one already listed only has its cell drawn again. The new mark is set before either cell
  // is shown.
  const auto [shelved, fresh] = _Shelf.Add(entry);
  if (!shelved) return;
  if (std::ranges::find(NewMarks(), entry.index) != NewMarks().end()) _Shelf.MarkNew(entry.index);
  if (fresh) return _Grid.Add(shelved);
  FollowShelf(entry.index);
}

Ref<CollectionSlot> CollectionFrame::CellOf(int32_t index) const {
  const Shared<ShelfEntry> entry = _Shelf.Find(index);
  return entry ? _Grid.RowOf(entry) : nullptr;
}

void CollectionFrame::FollowShelf(int32_t index) {
  const Shared<ShelfEntry> entry = _Shelf.Find(index);
  if (const Ref<CollectionSlot> cell = entry ? _Grid.RowOf(entry) : nullptr) cell->SettingView(entry);
}

void CollectionFrame::UpdateTitles(bool forCombine) {
  std::array<int, 7> counts{};
  for (const Entry& entry : Records()) {
    const int32_t grade = GradeOf(entry.index);
    // Counts entries, not copies. The fusion needs a spare, so counts of 0, 1, 2 and 5 give 3 on
    // the list's tabs but 2 on the fusion's. A negative grade is left out altogether, and a grade
    // above 6 adds to the total only.
    if (grade < 0 || entry.count <= (forCombine ? 1 : 0)) continue;
    ++counts[0];
    if (grade >= 1 && grade <= 6) ++counts[static_cast<size_t>(grade)];
  }
  for (size_t tab = 0; tab < _GradeToggles.size(); ++tab) {
    _GradeToggles[tab]->SetText(ToLocales(kGradeTitles[tab]) + "(" + std::to_string(counts[tab]) + ")");
  }
}

void CollectionFrame::ChangeCategory(int32_t grade, SelectHaveTap have) {
  // The fusion slots are emptied and the button checked before the filter changes, so materials
  // picked under the old category do not carry over.
  ClearCompose();
  CheckComposeBtn();
  _SelectClassTap = grade;
  _SelectHaveTap = have;
  _Shelf.Filter(grade, have);
  _Grid.Refresh();
  // An empty list says why: in the fusion, for want of spares.
  const bool none = std::ranges::none_of(_Shelf.Listed(), [](const auto& entry) { return entry->shown; });
  // none_of is also true when nothing is listed at all, so the text appears both for an empty
  // collection and for a filter that hides every entry.
  _NoEntries->Object().SetActive(none);
  _NoEntries->SetText(ToLocales(have == SelectHaveTap::HaveOneMore ? "Collection_UI_002" : "Collection_Empty"));
  // Every other filter picks the first entry. The fusion starts with nothing selected, because
  // there a selection is the first step of placing a material.
  if (have != SelectHaveTap::HaveOneMore) return SelectFirstSlot();
  SetSelection(nullptr);
  _Grid.View().Get<ScrollView>()->ScrollToStart();
}

void CollectionFrame::SelectFirstSlot() {
  const Shared<ShelfEntry> pick = _Shelf.FirstChoice();
  const Ref<CollectionSlot> cell = pick ? CellOf(pick->index) : nullptr;
  if (!cell) return SetSelection(nullptr);
  SelectSlotView(*cell);
  _Grid.View().Get<ScrollView>()->ScrollToStart();
}

void CollectionFrame::SelectSlotView(CollectionSlot& cell) {
  if (!_InCompose) {
    SetSelection(&cell);
    return;
  }
  // In the fusion the first tap selects the entry and marks the fusion slots, and a second tap on
  // the same cell goes on to FindEmptySlot. Outside it a repeated tap merely selects again.
  if (_Selected.Get() == &cell) return FindEmptySlot();
  SetSelection(&cell);
  for (const Ref<CollectionSlot>& slot : _ComposeSlots) slot->OnSelected(true);
}

void CollectionFrame::SetSelection(Ref<CollectionSlot> cell) {
  _Selected = std::move(cell);
  const Shared<ShelfEntry> entry = _Selected ? _Shelf.Find(_Selected->Index()) : nullptr;
  // The grid selects by position, so the entry is searched for among its items. No selection, or
  // an entry that is not there, gives -1. Testing entry first keeps a null from counting as a
  // match.
  const auto at = std::ranges::find(_Grid.Items(), entry);
  _Grid.SelectAt(entry && at != _Grid.Items().end() ? static_cast<int>(at - _Grid.Items().begin()) : -1);
  OnGradeEffect(_Selected ? _Selected->Grade() : 0);
  if (!_Selected) {
    for (const Ref<CollectionSlot>& slot : _ComposeSlots) slot->OnSelected(false);
  }
  // In the fusion the detail stays as ShowComposeTab left it, hidden behind the other page, so
  // selecting a material does not touch it.
  if (!_InCompose) ShowDetail(_Selected);
}

void CollectionFrame::ShowDesignTab(bool ownershipFilter) {
  // Must be cleared before ChangeCategory below, which selects the first entry: SetSelection shows
  // its detail only while this is false.
  _InCompose = false;
  _DesignObj->SetActive(true);
  _BottomTab->SetActive(ownershipFilter);
  _ComposeObj->SetActive(false);
  _SuccessObj->SetActive(false);
  UpdateTitles(false);
  RestoreCompose();
  if (ownershipFilter) _AllBottomToggle->SetOnSilently(true);
  ChangeCategory(_SelectClassTap, SelectHaveTap::All);
}

void CollectionFrame::ShowComposeTab() {
  // The reveal's effects are requested only when the fusion tab is entered, so a visit that stays
  // on the list does not load them. Load skips those already made or on their way, which makes
  // coming back cheap.
  _RevealEffects.Load();
  _InCompose = true;
  ShowDetail(nullptr);
  _DesignObj->SetActive(false);
  _BottomTab->SetActive(false);
  _SuccessObj->SetActive(false);
  _ComposeObj->SetActive(true);
  UpdateTitles(true);
  _Cost->SetText("0");
  ClearCompose();
  CheckComposeBtn();
  // Runs after _InCompose is set and the slots are cleared. It keeps the chosen grade tab but
  // switches the filter to entries with spares.
  ChangeCategory(_SelectClassTap, SelectHaveTap::HaveOneMore);
  ClearNewList();
  OffTapNewAll();
}

void CollectionFrame::OnTapNew(int32_t index) {
  if (index >= 0) {
    _Shelf.MarkNew(index);
    FollowShelf(index);
  }
  // The grade is asked for even when the index is negative, and only grades 1 to 6 have a badge:
  // grade 1 lights _GradeNew[0], grade 6 _GradeNew[5].
  const int32_t grade = GradeOf(index);
  if (grade >= 1 && grade <= 6) _GradeNew[static_cast<size_t>(grade - 1)]->SetActive(true);
}

void CollectionFrame::ClearNewList() {
  // The marks live in two places, the family's list and the shelf. Clearing the shelf alone would
  // let the next MakeList bring them back.
  ClearNewMarks();
  _Shelf.ClearMarks();
  _Grid.Refresh();
}

void CollectionFrame::OffTapNewAll() {
  for (const auto& mark : _GradeNew) mark->SetActive(false);
}

void CollectionFrame::OnBlockScreen(bool value) { _BlockScreenObj->SetActive(value); }

// The cash shop from its level on; this window comes back when the shop closes.
void CollectionFrame::OnClick_ShopLinkBtn() {
  // Having exactly the needed level is enough. Below it the message is shown and this window stays
  // open with its effects.
  if (CharacterInfo::Instance()->CharInfo.CharLv.Get() < TopMenuController::kCashShopNeedLevel) {
    return ShowMessage("MenuBtnType_Shop", TopMenuController::kCashShopNeedLevel);
  }
  Close();
  ReleaseEffects();
  CashShopUI::OpenCashShop();
  if (const auto layers = BattleUIController::Instance()) {
    layers->SaveLinkMenu(IsPet() ? LinkMenuType::PET : LinkMenuType::POLY);
  }
}

}  // namespace farland
