/*
 * Runs the pets window: it lists the player's pets, shows the selected one and summons it with a
 * scroll. Bag changes and messages about obtained pets, fusions and summons arrive through
 * ConfigureExtraObservers. A selection goes to ShowDetail, which fills name, abilities and scroll
 * at once and leaves the portrait to a routine that ends later. The grade effects and the
 * background effect are kept in separate sets because they are loaded and released at different
 * moments.
 */
#include <fmt/format.h>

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
#include "engine/scene/layout.h"
#include "engine/scene/layout_registry.h"
#include "foundation/facts.h"
#include "rules/item_texts.h"
#include "rules/object_chores.h"
#include "ui/features/cash_shop/view/slot_machine.h"
#include "ui/features/items/view/view_item_slot.h"
#include "ui/features/pets/state/collection_manager.h"
#include "ui/features/pets/view/collection_slot.h"
#include "ui/features/pets/view/collection_windows.h"
#include "ui/features/pets/view/quick_pet_ui.h"
#include "ui/framework/popup_controller.h"
#include "ui/framework/top_menu_controller.h"
#include "ui/framework/tutorial_event.h"
#include "world/effects/effect.h"

namespace farland {

FARLAND_COMPONENT(PetUI);

std::vector<CollectionFrame::Entry> PetUI::Records() const {
  std::vector<Entry> entries;
  // The last value is the level, which pets do not have.
  for (const auto& pet : UserInfo::Instance()->PetList) entries.push_back({pet->PetIndex, pet->PetCount, 0});
  return entries;
}

std::string PetUI::NameOf(int32_t index) const { return Helpers::GetPetName(TableManager::GetPet(index)); }

void PetUI::ConfigureExtraObservers() {
  CollectionFrame::ConfigureExtraObservers();
  _PetSummonBtn->Clicked.Subscribe(this, [this] { OnClick_PetSummonBtn(); });
  _HaveBottomToggle->Changed.Subscribe(this, [](bool on) {
    if (on) Publish(TutorialEvent{TutorialType::SELECTPETHAVE});
  });
  // The scroll's cell follows the bag, also when a guide's reward lands.
  ItemManager::Instance()->ItemSubject().Subscribe(this, [this](const Shared<ItemInfo>&) {
    // The subject reports any item change, so a closed window skips the work; ShowDetail refreshes
    // the scroll again at the next selection.
    if (Opened()) UpdatePetSummonScroll();
  });
  Hear<PetObtained>(this, [this](const PetObtained& got) {
    // The message carries the index, and the entry is looked up in the player's list so that it
    // comes with the current count. AddEntry waits for an open window, but OnTapNew below runs
    // either way.
    for (const Entry& entry : Records()) {
      if (entry.index == got.petIndex && Opened()) AddEntry(entry);
    }
    OnTapNew(got.petIndex);
  });
  Hear<FusionDone>(this, [this](const FusionDone& done) {
    // The message serves both kinds of fusion; the pet flag keeps form results out of this window.
    if (done.pet && Opened()) CombineSuccessProcess(done.resultIndex);
  });
  Hear<PetSummoned>(this, [this] {
    Close();
    // OnClosed itself lets go of just the background effect, so the grade effects are released
    // here.
    ReleaseEffects();
  });
  TopMenuController::Offer(this, TBL::MenuBtnType_Pet, [this] {
    if (const auto quick = PetFastUI::Instance()) quick->ToggleOpen();
    Open();
  });
}

void PetUI::OnMessageStart() {
  CollectionFrame::OnMessageStart();
  SceneObject& root = Object();
  for (int grade = 1; grade <= 6; ++grade) {
    // Objects count from 1 and effect files from 0: grade 1 pairs "PetGradeEffect_01" with
    // "effect_aura_effectlevel_00", and grade 6 ends at "_05".
    _DesignEffects.Add(root, fmt::format("PetGradeEffect_{:02}", grade),
                       fmt::format("effect_aura_effectlevel_{:02}", grade - 1), Vec3(0));
  }
  // Only registered here; OnFrameOpened loads it at each opening.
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
  // The toggle is set without notice, and the explicit call below shows the tab, so this does not
  // depend on whether the toggle was already on.
  _DesignToggle->SetOnSilently(true);
  ShowDesignTab(true);
  Publish(TutorialEvent{TutorialType::OPENPET});
}

void PetUI::ShowDetail(Ref<CollectionSlot> cell) {
  // A null cell means no selection: the detail area is hidden and nothing else is touched.
  _DesignObj->SetActive(static_cast<bool>(cell));
  if (!cell) return;
  _PetName->SetText(NameOf(cell->Index()));
  // The routine may still be waiting for its asset when the lines below run, so they must not rely
  // on the portrait.
  StartRoutine(SettingDesignView(cell->Index(), cell->Count() >= 1));
  UpdatePetSummonScroll();
  // A pet that is listed but not owned, with count 0, can be looked at but not summoned.
  _PetSummonBtn->SetInteractable(cell->Count() > 0);
  const auto pet = TableManager::GetPet(cell->Index());
  if (pet) PolyBuffBuffSetting(pet->ApplyAbilityIndex, _BuffContent, kBookPlus);
}

// A later selection's portrait wins over an earlier one that loads slower.
Routine PetUI::SettingDesignView(int32_t petIndex, bool owned) {
  const int load = ++_PortraitLoads;
  _PetAni->SetColor(owned ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
  const auto pet = TableManager::GetPet(petIndex);
  const auto ani = pet ? TableManager::GetResourceAni(pet->PetDataIndex, TBL::ItemType_None) : nullptr;
  // The resource row's controller comes first, then the pet row's own; with neither row the name
  // is empty.
  const std::string file = ani ? ani->AniControllerFileName : pet ? pet->AniControllerFileName : "";
  // The count was raised above, so an older load still gives way even though this pet brings no
  // portrait of its own.
  if (file.empty()) co_return;
  const auto controller = co_await VessaAddressableManager::LoadAsset<AnimatorController>("ui_" + ToLower(file));
  // Checked after the wait and before the animator is touched. Select one pet and then another:
  // the first load resumes with 1 against 2 and ends without drawing.
  if (load != _PortraitLoads) co_return;
  if (controller) _AnimatorPet->SetController(controller);
  if (ani) SettingRootEffect(*this, *_RootEffect, _RootPetEffect, ani->RootEffectFile);
}

void PetUI::UpdatePetSummonScroll() { ShowScroll(*_ViewItemSlot, TBL::ItemType_PetScroll); }

void PetUI::SummonWithScroll(const PetInfo& pet, bool quick) {
  const auto held = CollectionManager::FirstScroll(TBL::ItemType_PetScroll);
  // A stack can be found with nothing left in it, so the amount is tested too. The request names
  // the stack by its sequence number, not its item index.
  if (held && held->ItemAmount > 0) return CollectionManager::Instance()->ReqPetSummon(pet, held->ItemSeq);
  // An empty stack still tells which scroll is short, so its own name goes into the message;
  // `quick` changes the message key in this case alone.
  if (held) {
    const auto row = TableManager::GetItem(held->ItemIndex);
    return ShowMessage(quick ? "eFailure_Item_NotEnough" : "Item_NotEnough", ToLocales(row->NameLocale));
  }
  // With no stack in the bag, the table's first pet scroll lends its name. If the table has none
  // either, a message without a name is shown.
  const auto row = TableManager::GetItemByItemType(TBL::ItemType_PetScroll);
  if (!row) return ShowMessage("SystemMsgType_ItemNone");
  ShowMessage("Item_NotEnough", ToLocales(row->NameLocale));
}

void PetUI::OnClick_PetSummonBtn() {
  if (!_Selected) return;
  // The record is built from the selected cell, so it carries the index and count shown there.
  SummonWithScroll({.PetIndex = _Selected->Index(), .PetCount = _Selected->Count()}, false);
}

}  // namespace farland
