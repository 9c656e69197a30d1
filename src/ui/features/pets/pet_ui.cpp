/*
 * Runs three windows over the player's records in UserInfo and the game tables: the pet
 * collection, the quick form picker and the quick pet picker. PetUI leaves the common flow to
 * CollectionFrame and supplies what is particular to pets: records, cells and the detail view. The
 * two quick windows rebuild their cells on opening and keep a selected cell that must be dropped
 * before its object is destroyed. Choices leave through CollectionManager, and facts such as
 * PetSummoned, FormChanged or PetObtained come back to close or refresh the windows.
 */
#include <fmt/format.h>

#include <array>
#include <utility>

#include "assets/vessa_addressable_manager.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/groups/resource_table.h"
#include "data/tables/groups/unit_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/animation/animator.h"
#include "engine/canvas/widgets.h"
#include "engine/rx/timers.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "rules/item_texts.h"
#include "rules/object_chores.h"
#include "ui/features/cash_shop/slot_machine.h"
#include "ui/features/items/view_item_slot.h"
#include "ui/features/pets/collection_manager.h"
#include "ui/features/pets/collection_slot.h"
#include "ui/features/pets/collection_windows.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"
#include "world/effects/effect.h"

namespace farland {

FARLAND_COMPONENT(PetUI);
FARLAND_COMPONENT(PolyFastUI);
FARLAND_COMPONENT(PetFastUI);

// Nothing is filtered here: a record with count 0 also becomes an entry, and ShowDetail deals with
// it.
std::vector<CollectionFrame::Entry> PetUI::Records() const {
  std::vector<Entry> entries;
  for (const auto& pet : UserInfo::Instance()->PetList) entries.push_back({pet->PetIndex, pet->PetCount, 0});
  return entries;
}

// A pet without a table row gives -1, which lies outside the grades 1 to 6 that have an effect.
int32_t PetUI::GradeOf(int32_t index) const {
  const auto pet = TableManager::GetPet(index);
  return pet ? pet->Grade : -1;
}

// An unknown pet gives 0, so the result alone does not tell a missing row from a row whose Order
// is 0.
int32_t PetUI::OrderOf(int32_t index) const {
  const auto pet = TableManager::GetPet(index);
  return pet ? pet->Order : 0;
}

std::string PetUI::NameOf(int32_t index) const { return Helpers::GetPetName(TableManager::GetPet(index)); }

// Null comes back when the layout yields no PetSlotView; the cell is filled before it is handed
// out.
Ref<CollectionSlot> PetUI::MakeCell(SceneObject& parent, const Entry& entry) {
  const Ref<PetSlotView> cell = Instantiate("ui/pets/pet_slot", &parent).Get<PetSlotView>();
  if (cell) FillCell(*cell, entry);
  return cell;
}

// The cast is unchecked and relies on the cell having been made as a PetSlotView, as MakeCell
// does.
void PetUI::FillCell(CollectionSlot& cell, const Entry& entry) {
  static_cast<PetSlotView&>(cell).SetPetSlot({.PetIndex = entry.index, .PetCount = entry.count});
}

void PetUI::ConfigureExtraObservers() {
  CollectionFrame::ConfigureExtraObservers();
  _PetSummonBtn->Clicked.Subscribe(this, [this] { OnClick_PetSummonBtn(); });
  _HaveBottomToggle->Changed.Subscribe(this, [](bool on) {
    if (on) Publish(TutorialEvent{TutorialType::SELECTPETHAVE});
  });
  // The scroll's cell follows the bag, also when a guide's reward lands.
  ItemManager::Instance()->ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>&) {
    if (Opened()) UpdatePetSummonScroll();
  });
  // The records are read again, so the added entry carries the current count. The cell is added to
  // an open window only, while OnTapNew runs in either case.
  Hear<PetObtained>(this, [this](const PetObtained& got) {
    for (const Entry& entry : Records()) {
      if (entry.index == got.petIndex && Opened()) AddEntry(entry);
    }
    OnTapNew(got.petIndex);
  });
  Hear<FusionDone>(this, [this](const FusionDone& done) {
    if (done.pet && Opened()) CombineSuccessProcess(done.resultIndex);
  });
  // A summon also releases the grade effects, which OnClosed below does not do itself.
  Hear<PetSummoned>(this, [this] {
    Close();
    ReleaseEffects();
  });
  // The quick window is toggled first, if there is one, and the collection opens after it.
  TopMenuController::Offer(this, TBL::MenuBtnType_Pet, [this] {
    if (const auto quick = PetFastUI::Instance()) quick->ToggleOpen();
    Open();
  });
}

void PetUI::OnMessageStart() {
  CollectionFrame::OnMessageStart();
  SceneObject& root = Object();
  for (int grade = 1; grade <= 6; ++grade) {
    // The parent's number starts at 1 and the effect's at 0: grade 1 pairs PetGradeEffect_01 with
    // effect_aura_effectlevel_00, and grade 6 pairs PetGradeEffect_06 with
    // effect_aura_effectlevel_05.
    _DesignEffects.Add(root, fmt::format("PetGradeEffect_{:02}", grade),
                       fmt::format("effect_aura_effectlevel_{:02}", grade - 1), Vec3(0));
  }
  // The effect is registered here, loaded by OnFrameOpened and released by OnClosed.
  _BgEffect.Add(root, "BgEffectParent", "effect_ui_fire seed_blue_01", Vec3(0));
}

void PetUI::ReleaseEffects() {
  _DesignEffects.Release();
  CollectionFrame::ReleaseEffects();
}

void PetUI::OnClosed() {
  _BgEffect.Release();
  CollectionFrame::OnClosed();
}

void PetUI::OnFrameOpened() {
  _BgEffect.Load();
  // The toggle is set silently, so the tab has to be shown by the explicit call that follows.
  _DesignToggle->SetOnSilently(true);
  ShowDesignTab(true);
  Publish(TutorialEvent{TutorialType::OPENPET});
}

// A null cell hides the detail and changes nothing else. A pet with count 0 can still be looked
// at: the portrait turns black and the summon button is disabled, but the name and abilities are
// filled in.
void PetUI::ShowDetail(Ref<CollectionSlot> cell) {
  _DesignObj->SetActive(static_cast<bool>(cell));
  if (!cell) return;
  _PetName->SetText(NameOf(cell->Index()));
  StartRoutine(SettingDesignView(cell->Index(), cell->Count() >= 1));
  UpdatePetSummonScroll();
  _PetSummonBtn->SetInteractable(cell->Count() > 0);
  const auto pet = TableManager::GetPet(cell->Index());
  if (pet) PolyBuffBuffSetting(pet->ApplyAbilityIndex, *_BuffContent, kBookPlus);
}

// A later selection's portrait wins over an earlier one that loads slower.
Routine PetUI::SettingDesignView(int32_t petIndex, bool owned) {
  // Each call takes the next number and compares it after the wait. If pet A takes 5 and pet B
  // takes 6, A's controller arrives to find 6 in the counter and is dropped.
  const int load = ++_PortraitLoads;
  _PetAni->SetColor(owned ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
  const auto pet = TableManager::GetPet(petIndex);
  const auto ani = pet ? TableManager::GetResourceAni(pet->PetDataIndex, TBL::ItemType_None) : nullptr;
  // The resource row's controller goes before the one in the pet's own row. With neither, the name
  // is empty and the routine ends without a load.
  const std::string file = ani ? ani->AniControllerFileName : pet ? pet->AniControllerFileName : "";
  if (file.empty()) co_return;
  // Asset keys are in lower case with a prefix: a file named Fox_01 is loaded as ui_fox_01.
  const auto controller = co_await VessaAddressableManager::LoadAsset<AnimatorController>("ui_" + ToLower(file));
  if (load != _PortraitLoads) co_return;
  if (controller) _AnimatorPet->SetController(controller);
  if (ani) SettingRootEffect(*this, *_RootEffect, _RootPetEffect, ani->RootEffectFile);
}

void PetUI::UpdatePetSummonScroll() { ShowScroll(*_ViewItemSlot, TBL::ItemType_PetScroll); }

// Serves both pet windows. The first scroll found is spent by its ItemSeq if its amount is above
// 0. An entry with amount 0 lends its own name to the message, and quick picks that message's key.
// With no entry, the name comes from the item table, and a general message stands in if the table
// has no such scroll.
void PetUI::SummonWithScroll(const PetInfo& pet, bool quick) {
  const auto held = CollectionManager::FirstScroll(TBL::ItemType_PetScroll);
  if (held && held->ItemAmount > 0) return CollectionManager::Instance()->ReqPetSummon(pet, held->ItemSeq);
  if (held) {
    const auto row = TableManager::GetItem(held->ItemIndex);
    return ShowMessage(quick ? "eFailure_Item_NotEnough" : "Item_NotEnough", ToLocales(row->NameLocale));
  }
  const auto row = TableManager::GetItemByItemType(TBL::ItemType_PetScroll);
  if (!row) return ShowMessage("SystemMsgType_ItemNone");
  ShowMessage("Item_NotEnough", ToLocales(row->NameLocale));
}

void PetUI::OnClick_PetSummonBtn() {
  // ShowDetail enables the button for counts above 0 only, so the count is not tested again here.
  if (!_Selected) return;
  SummonWithScroll({.PetIndex = _Selected->Index(), .PetCount = _Selected->Count()}, false);
}

// The quick form window.

void PolyFastUI::ConfigureExtraObservers() {
  _ViewPolySelectBtn->Clicked.Subscribe(this, [this] {
    // The flag tells which of the two looks is being chosen. It must be set before
    // OpenSelectSkinObj, which picks the title by it.
    _IsViewPolyTap = true;
    OpenSelectSkinObj(true);
    Publish(TutorialEvent{TutorialType::CLICKSELECTVIEWPOLY});
  });
  _AbilityPolySelectBtn->Clicked.Subscribe(this, [this] {
    _IsViewPolyTap = false;
    OpenSelectSkinObj(true);
    Publish(TutorialEvent{TutorialType::CLICKSELECTABILITYPOLY});
  });
  _SelectSkinBackBtn->Clicked.Subscribe(this, [this] { OpenSelectSkinObj(false); });
  // Accepting stores the index in UserInfo and redraws the looks; nothing is sent yet.
  // _ChangeSkinBtn later sends both stored indexes in one request.
  _SelectSkinBtn->Clicked.Subscribe(this, [this] {
    if (!_SelectPolySlot) return;
    UserInfo& user = *UserInfo::Instance();
    (_IsViewPolyTap ? user.LastPolyViewIndex : user.LastPolyAbilityIndex) = _SelectPolySlot->Index();
    SettingLastPolySkin();
    OpenSelectSkinObj(false);
    Publish(TutorialEvent{_IsViewPolyTap ? TutorialType::CLICKSELECTVIEWPOLYACCEPT
                                         : TutorialType::CLICKSELECTABILITYPOLYACCEPT});
  });
  _ChangeSkinBtn->Clicked.Subscribe(this, [] {
    const UserInfo& user = *UserInfo::Instance();
    CollectionManager::ReqPolySkin(user.LastPolyViewIndex, user.LastPolyAbilityIndex);
  });
  Hear<FormChanged>(this, [this] {
    SelectPolySlot(nullptr);
    Close();
  });
  Hear<FormObtained>(this, [this] {
    // A closed window needs no update, since OnOpened rebuilds the list.
    if (Opened()) MakeHavePolyList();
  });
}

void PolyFastUI::OnOpened() {
  OpenSelectSkinObj(false);
  SelectPolySlot(nullptr);
  MakeHavePolyList();
  SettingLastPolySkin();
  CheckPolyChip();
  Publish(TutorialEvent{TutorialType::OPENPOLYFAST});
}

// True locks the list, hence the inverted value.
void PolyFastUI::ScrollLock(bool value) { _LastPolyGrid->SetEnabled(!value); }

// Scrolls the form's cell into view before returning its object, so the caller gets one that has
// been brought on screen. A negative index matches no cell, and a form that is not listed gives
// null without scrolling.
Ref<SceneObject> PolyFastUI::GetFastPolyByIndex(int32_t polyIndex) {
  for (const Ref<CollectionSlot>& cell : _PolyList) {
    if (polyIndex < 0 || cell->Index() != polyIndex) continue;
    _LastPolyGrid->ScrollTo(cell->Object());
    return &cell->Object();
  }
  return nullptr;
}

void PolyFastUI::OnClosed() {
  // SelectPolySlot calls into the cells of _PolyList, so it must run before the list is emptied
  // and the objects are destroyed.
  SelectPolySlot(nullptr);
  _PolyList.clear();
  FLM_Extentions::ClearImmediate(_LastPolyGrid->Content());
}

void PolyFastUI::MakeHavePolyList() {
  _PolyList.clear();
  FLM_Extentions::ClearImmediate(_LastPolyGrid->Content());
  const auto& forms = UserInfo::Instance()->PolyList;
  int number = 1;
  // The walk goes from last to first, so the last record heads the grid. Skipped records use up no
  // number: from A, B with count 0, and C come the cells C as 001 and A as 002.
  for (auto form = forms.rbegin(); form != forms.rend(); ++form) {
    if ((*form)->PolymorphCount <= 0 || !TableManager::GetPoly((*form)->PolymorphIndex)) continue;
    const Ref<PolySlot> cell = Instantiate("ui/pets/poly_slot", &_LastPolyGrid->Content()).Get<PolySlot>();
    if (!cell) continue;
    cell->IsFast = true;
    cell->SetPolySlot(**form);
    cell->Object().SetName(fmt::format("{:03}", number++));
    cell->Tapped = [this](CollectionSlot& tapped) {
      // Tapping the chosen cell again keeps the choice, but the tutorial event below is still
      // published.
      if (_SelectPolySlot.Get() != &tapped) SelectPolySlot(&tapped);
      Publish(TutorialEvent{_IsViewPolyTap ? TutorialType::CLICKSELECTVIEWPOLYSLOT
                                           : TutorialType::CLICKSELECTABILITYPOLYSLOT});
    };
    _PolyList.push_back(cell);
  }
}

// Null clears the choice, which also disables the accept button and hides the tooltip. Cells light
// up by form index, not by identity.
void PolyFastUI::SelectPolySlot(Ref<CollectionSlot> cell) {
  // Taken before the move, after which cell must not be relied on.
  const bool chosen = static_cast<bool>(cell);
  _SelectPolySlot = std::move(cell);
  for (const Ref<CollectionSlot>& each : _PolyList) {
    each->OnSelected(_SelectPolySlot && each->Index() == _SelectPolySlot->Index());
  }
  _SelectSkinBtn->SetInteractable(chosen);
  _Tooltip_SimplePoly_Left->SetActive(chosen);
  if (chosen) SettingPolySimpleTooltip(_SelectPolySlot->Index());
  Publish(TutorialEvent{TutorialType::SELECTPOLYFASTSLOT});
}

// True shows the picker, false the overview of the two looks. Entering the picker clears the
// earlier choice; leaving it hides the tooltip but keeps the choice.
void PolyFastUI::OpenSelectSkinObj(bool value) {
  if (!value) _Tooltip_SimplePoly_Left->SetActive(false);
  _SkinSelectObj->SetActive(!value);
  _SelectSkinObj->SetActive(value);
  if (value) {
    _LastPolyGrid->ScrollToStart();
    SelectPolySlot(nullptr);
  }
  // False gives PolyUi_025; true gives PolyUi_022 for the visible look and PolyUi_023 for the
  // ability look.
  _SkinTitle->SetText(ToLocales(!value ? "PolyUi_025" : _IsViewPolyTap ? "PolyUi_022" : "PolyUi_023"));
}

// The attack type follows the visible form and the buff list the ability form, so they may
// describe two different forms.
void PolyFastUI::SettingLastPolySkin() {
  const UserInfo& user = *UserInfo::Instance();
  SettingPolySkin(user.LastPolyViewIndex, *_ViewPolyImg, *_ViewPolyBg, *_ViewPolyTitleName);
  SettingPolySkin(user.LastPolyAbilityIndex, *_AbilityPolyImg, *_AbilityPolyBg, *_AbilityPolyTitleName);
  // The character's own look leaves the attack type as it was.
  if (user.LastPolyViewIndex >= 1) PolyTypeSetting(user.LastPolyViewIndex, *_SkinAttackTypeIcon, *_SkinAttackType);
  if (const auto ability = TableManager::GetPoly(user.LastPolyAbilityIndex)) {
    PolyBuffBuffSetting(ability->ApplyAbilityIndex, *_SkinBuffContent, kChosenPlus);
  }
}

// Unlike the overview, the tooltip takes both attack type and buffs from the one form tapped.
void PolyFastUI::SettingPolySimpleTooltip(int32_t polyIndex) {
  const auto poly = TableManager::GetPoly(polyIndex);
  if (!poly) return;
  _Tooltip_Text_PolyName->SetText(Helpers::GetPolyName(poly));
  PolyTypeSetting(polyIndex, *_Tooltip_Img_Attack_Type, *_Tooltip_Text_PolyType);
  PolyBuffBuffSetting(poly->ApplyAbilityIndex, *_tooltipContentsParent, kChosenPlus);
}

void PolyFastUI::CheckPolyChip() {
  // ShowScroll fills the scroll's cell and also returns the number that decides whether the change
  // button can be used.
  _ChangeSkinBtn->SetInteractable(ShowScroll(*_SkinScrollItemSlot, TBL::ItemType_PolyScroll) > 0);
}

// The quick pet window.

void PetFastUI::ConfigureExtraObservers() {
  Hear<PetSummoned>(this, [this] { Close(); });
  Hear<PetObtained>(this, [this] {
    if (Opened()) UpdateTap();
  });
  // Both watchers report what they first see, then each change.
  Watch(
      this, [this] { return _DropdownMenu->Value(); },
      [this](int option) {
        // A value outside the options is ignored: with the seven that UpdateMyPetTitle sets, 0 to
        // 6 pass, while -1 and 7 do not.
        if (option >= 0 && std::cmp_less(option, _DropdownMenu->Options().size())) SelectProductTap(option);
      });
  Watch(
      this, [this] { return _DropdownMenu->IsOpen(); }, [this](bool expanded) { DropDownExtend(expanded); });
}

void PetFastUI::SelectProductTap(int option) {
  // Remembered so that UpdateTap can rebuild the same list when a pet arrives.
  _SelectTapIndex = option;
  MakePetList(option);
}

void PetFastUI::UpdateTap() {
  if (_SelectTapIndex != -1) MakePetList(_SelectTapIndex);
}

// The open list lights the control.
void PetFastUI::DropDownExtend(bool expanded) {
  _DropdownMenu->Object().GetOrAdd<Image>().SetLook(expanded ? "button-open" : "button");
}

void PetFastUI::OnOpened() {
  _SelectPetSlot = nullptr;
  _DropdownMenu->SetValueSilently(0);
  MakePetList(0);
}

void PetFastUI::OnClosed() {
  _SelectPetSlot = nullptr;
  _PetList.clear();
  FLM_Extentions::ClearImmediate(_LastPetGrid->Content());
}

namespace {

// The grade of each option from 2 on; any other option lists grade 2.
int32_t GradeOfOption(int option) {
  // Option 5 falls to the default, so options 2 to 6 give the grades 5, 4, 3, 2, 1. MakePetList
  // settles 0 and 1 before it asks.
  switch (option) {
    case 2: return 5;
    case 3: return 4;
    case 4: return 3;
    case 6: return 1;
    default: return 2;
  }
}

}  // namespace

// A rebuild leaves no selection, so the first tap after it only chooses.
void PetFastUI::MakePetList(int option) {
  _PetList.clear();
  _SelectPetSlot = nullptr;
  FLM_Extentions::ClearImmediate(_LastPetGrid->Content());
  const UserInfo& user = *UserInfo::Instance();
  // Option 0 shows the recent pets in stored order. The others walk the owned pets from the last
  // record back and skip those with no table row or no count; option 1 takes any grade.
  if (option == 0) {
    for (const auto& record : user.LastPetList) AddPetList(*record);
  } else {
    for (auto record = user.PetList.rbegin(); record != user.PetList.rend(); ++record) {
      const auto pet = TableManager::GetPet((*record)->PetIndex);
      if (!pet || (*record)->PetCount <= 0) continue;
      if (option == 1 || pet->Grade == GradeOfOption(option)) AddPetList(**record);
    }
  }
  // Judged by the cells made, not by the records, because AddPetList can turn a record away.
  _NoPets->SetActive(_PetList.empty());
  UpdateMyPetTitle();
}

// A pet named twice among the recent ones shows once, with the count of its older record.
void PetFastUI::AddPetList(const PetInfo& record) {
  // With pet 7 recorded first with count 3 and later with count 1, one cell stays in the first
  // place and shows 1.
  const auto same = std::ranges::find_if(_PetList, [&](const auto& cell) { return cell->Index() == record.PetIndex; });
  if (same != _PetList.end()) {
    (*same)->SetCount(record.PetCount);
    return UpdatePetList();
  }
  if (!TableManager::GetPet(record.PetIndex)) return;
  const Ref<PetSlotView> cell = Instantiate("ui/pets/pet_slot", &_LastPetGrid->Content()).Get<PetSlotView>();
  if (!cell) return;
  cell->IsFast = true;
  cell->SetPetSlot(record);
  cell->Tapped = [this](CollectionSlot& tapped) {
    // The second tap on the same cell summons. Index and count are read from the cell at that
    // moment, so a later SetCount is taken into account.
    if (_SelectPetSlot.Get() == &tapped) {
      return PetUI::SummonWithScroll({.PetIndex = tapped.Index(), .PetCount = tapped.Count()}, true);
    }
    _SelectPetSlot = &tapped;
    UpdatePetList();
  };
  _PetList.push_back(cell);
}

// There is no option for grade 6: such a pet counts in the total only.
void PetFastUI::UpdateMyPetTitle() {
  // Six places let the grade serve as index, with place 0 unused. Records are counted, not copies:
  // a pet with PetCount 4 adds 1.
  std::array<int, 6> counts{};
  int total = 0;
  for (const auto& record : UserInfo::Instance()->PetList) {
    const auto pet = TableManager::GetPet(record->PetIndex);
    if (!pet || record->PetCount <= 0) continue;
    ++total;
    if (pet->Grade >= 1 && pet->Grade <= 5) ++counts[pet->Grade];
  }
  const auto titled = [](std::string_view key, int count) {
    return ToLocales(key) + "(" + std::to_string(count) + ")";
  };
  const int value = _DropdownMenu->Value();
  // The labels must keep the order that GradeOfOption expects. The chosen value is saved before
  // the options are replaced and put back silently, so new counts do not change the player's
  // choice.
  _DropdownMenu->SetOptions({ToLocales("Collection_UI_001"), titled("PolyUi_013", total),
                             titled("TabType_PolyGrade5", counts[5]), titled("TabType_PolyGrade4", counts[4]),
                             titled("TabType_PolyGrade3", counts[3]), titled("TabType_PolyGrade2", counts[2]),
                             titled("TabType_PolyGrade1", counts[1])});
  _DropdownMenu->SetValueSilently(value);
}

void PetFastUI::UpdatePetList() {
  for (const Ref<CollectionSlot>& cell : _PetList) {
    cell->OnSelected(_SelectPetSlot && cell->Index() == _SelectPetSlot->Index());
  }
}

}  // namespace farland
