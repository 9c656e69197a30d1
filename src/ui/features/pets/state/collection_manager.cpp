/*
 * Sends the requests that change the player's forms and pets, and writes the answers into
 * UserInfo's lists and the item stacks. A successful fusion or summon applies the spent item
 * first, then edits the owned or recent list, and last publishes its fact, so a listener that
 * reads UserInfo finds the new state. A form change is split up: RememberChangeOf and ChooseForm
 * prepare it, ReqPolySkin sends it and TakeChangeAnswer finishes it. The `settled` callbacks
 * depend on their owner, the booking does not.
 */
#include "ui/features/pets/state/collection_manager.h"
#include "support/at_scope_end.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/scene/layout_registry.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "field/item_uses.h"
#include "foundation/facts.h"
#include "net/client/request.h"
#include "net/dispatch/refusal.h"
#include "protocol/messages/poly_pet.h"
#include "protocol/messages/use_item.h"
#include "ui/framework/global_popup.h"
#include "ui/framework/popup_controller.h"
#include "world/effects/effect_manager.h"
#include "world/entities/entity_manager.h"
#include "world/sound/sound_manager.h"
#include "world/units/unit_2d.h"

namespace farland {

FARLAND_SESSION_STORE(CollectionManager, "UserInfo");

namespace {

constexpr size_t kRecentKept = 9;

template <class Info>
void PutFirst(std::vector<Shared<Info>>& recent, Info info) {
  // Dropping before inserting holds a list of 9 at 9. Repeats are not looked for here; QuickPets
  // folds them when it lists the recent pets.
  if (recent.size() >= kRecentKept) recent.pop_back();
  recent.insert(recent.begin(), Share(std::move(info)));
}

// Without an item store the update is dropped, and the rest of the answer is still booked.
void Apply(const UpdateItemInfo& stack) {
  if (const auto items = ItemManager::Instance()) items->Apply(stack, ItemAnswer::Update);
}

// A fusion's booking: one of each material less (a material named twice is taken twice), one of the result more.
template <class Info, class Index, class Count>
void BookFusion(std::vector<Shared<Info>>& owned, const std::vector<int32_t>& materials, int32_t result, Index index,
                Count count, Info fresh) {
  // A record that falls to 0 stays in the list, and OwnedForms and OwnedPets leave it out. With
  // materials {7, 7, 9} and result 7, a form 7 held 3 times goes down to 1, then up to 2 in the
  // same record.
  for (const int32_t material : materials) {
    const auto found = std::ranges::find_if(owned, [&](const auto& record) { return (*record).*index == material; });
    if (found != owned.end()) --((**found).*count);
  }
  // A record at count 0 is raised too, so `fresh`, which already carries its count of 1, is
  // appended only when the index has no record. Its place at the end makes it the newest for the
  // lists that read backwards.
  bool held = false;
  for (const auto& record : owned) {
    if ((*record).*index != result) continue;
    ++((*record).*count);
    held = true;
  }
  if (!held) owned.push_back(Share(std::move(fresh)));
}

void AddMark(std::vector<int32_t>& marks, int32_t index) {
  if (std::ranges::find(marks, index) == marks.end()) marks.push_back(index);
}

}  // namespace

FARLAND_COMPONENT(CollectionManager);

void CollectionManager::OnCreate() {
  // An object that is not the instance must not subscribe, or one fact would be handled twice.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  Hear<OwnFormTakenByItem>(
      this, [this](const OwnFormTakenByItem& taken) { _FormChanged.Emit(taken.itemIndex, taken.polyIndex); });
}

// Also forgets the pending form, so an answer that comes later puts nothing among the recent ones.
void CollectionManager::Init() {
  _NewForms.clear();
  _NewPets.clear();
  _ReqPolySlot.reset();
}

void CollectionManager::MarkFormNew(int32_t polyIndex) {
  // The mark is held once, but the fact goes out for each copy gained.
  AddMark(_NewForms, polyIndex);
  Publish(FormObtained{polyIndex});
}

void CollectionManager::MarkPetNew(int32_t petIndex) {
  AddMark(_NewPets, petIndex);
  Publish(PetObtained{petIndex});
}

void CollectionManager::GainForm(int32_t polyIndex) {
  // An empty material list turns the fusion's booking into a plain gain of one. It comes before
  // the mark, whose listeners may read PolyList.
  BookFusion(UserInfo::Instance()->PolyList, {}, polyIndex, &PolyInfo::PolymorphIndex, &PolyInfo::PolymorphCount,
             PolyInfo{.PolymorphIndex = polyIndex, .PolymorphCount = 1});
  MarkFormNew(polyIndex);
}

void CollectionManager::GainPet(int32_t petIndex) {
  BookFusion(UserInfo::Instance()->PetList, {}, petIndex, &PetInfo::PetIndex, &PetInfo::PetCount,
             PetInfo{.PetIndex = petIndex, .PetCount = 1});
  MarkPetNew(petIndex);
}

Shared<ItemInfo> CollectionManager::FirstScroll(TBL::ItemType type) {
  const auto items = ItemManager::Instance();
  return items ? items->GetItem(type) : nullptr;
}

// Only the cell of the apply button names a form, and only for its own answer.
std::vector<Shared<PolyInfo>> CollectionManager::OwnedForms() {
  std::vector<Shared<PolyInfo>> owned;
  // The result shares the records of PolyList instead of copying them, so a later booking shows
  // through it.
  for (const Shared<PolyInfo>& form : std::views::reverse(UserInfo::Instance()->PolyList)) {
    if (form->PolymorphCount > 0 && TableManager::GetPoly(form->PolymorphIndex)) owned.push_back(form);
  }
  return owned;
}

std::vector<Shared<PetInfo>> CollectionManager::OwnedPets(int32_t grade) {
  std::vector<Shared<PetInfo>> owned;
  for (const Shared<PetInfo>& record : std::views::reverse(UserInfo::Instance()->PetList)) {
    const auto pet = TableManager::GetPet(record->PetIndex);
    if (pet && record->PetCount > 0 && (grade <= 0 || pet->Grade == grade)) owned.push_back(record);
  }
  return owned;
}

std::vector<PetInfo> CollectionManager::QuickPets(int option) {
  // The grade that an option from 1 on lists, 0 for all of them.
  const int32_t grade = option == 1 ? 0 : 7 - option;
  std::vector<PetInfo> pets = OnceEach(option == 0 ? UserInfo::Instance()->LastPetList : OwnedPets(grade));
  // OwnedPets has dropped the pets without a row already; the recent list comes unchecked.
  std::erase_if(pets, [](const PetInfo& pet) { return !TableManager::GetPet(pet.PetIndex); });
  return pets;
}

std::vector<PetInfo> CollectionManager::OnceEach(const std::vector<Shared<PetInfo>>& records) {
  std::vector<PetInfo> pets;
  for (const Shared<PetInfo>& record : records) AddPetList(pets, *record);
  return pets;
}

void CollectionManager::AddPetList(std::vector<PetInfo>& pets, const PetInfo& record) {
  const auto same = std::ranges::find(pets, record.PetIndex, &PetInfo::PetIndex);
  if (same != pets.end()) {
    same->PetCount = record.PetCount;
  } else {
    pets.push_back(record);
  }
}

void CollectionManager::TakeChangeAnswer(int32_t itemIndex, int32_t polyIndex) {
  // The exchange empties the slot, so a second answer, or a change that named no form, leaves the
  // recent list alone.
  if (const auto form = std::exchange(_ReqPolySlot, std::nullopt)) PutFirst(UserInfo::Instance()->LastPolyList, *form);
  // Emitted before the look is applied and whatever comes of it, since ApplyFormChange can return
  // without a signal.
  _FormChangeAnswered.Emit();
  ApplyFormChange(itemIndex, polyIndex);
}

void CollectionManager::ApplyFormChange(int32_t itemIndex, int32_t polyIndex) {
  if (!FieldScene::ApplyOwnForm(itemIndex, polyIndex)) return;
  if (const auto store = Instance()) store->_FormChanged.Emit(itemIndex, polyIndex);
}

void CollectionManager::ChooseForm(bool look, int32_t polyIndex) {
  UserInfo& user = *UserInfo::Instance();
  (look ? user.LastPolyViewIndex : user.LastPolyAbilityIndex) = polyIndex;
}

bool CollectionManager::ReqPolySkin(int32_t polyViewIndex, int32_t polyAbilityIndex) {
  const UserInfo& user = *UserInfo::Instance();
  // Both choices that ChooseForm stored must be 1 or more, so a look without abilities, or the
  // reverse, stops here before a scroll is sought.
  if (user.LastPolyViewIndex < 1 || user.LastPolyAbilityIndex < 1) {
    if (const auto popup = GlobalPopup::Instance()) popup->OnYesPopup(ToLocales("PolyUi_Msg_004"));
    return false;
  }
  const auto scroll = FirstScroll(TBL::ItemType_PolyScroll);
  if (!scroll) {
    ShowMessage("Collection_UI_005");
    return false;
  }
  // No handler is attached, so true means only that the message was sent.
  farland::Send(CTS_USE_POLY_CHANGE_REQT{
      .ItemSeq = scroll->ItemSeq, .PolyIndex = polyViewIndex, .AbilityPolyIndex = polyAbilityIndex});
  return true;
}

void CollectionManager::ReqPolyCompletion(const PolyInfo& form, Owner owner, std::function<void()> settled) {
  const auto poly = TableManager::GetPoly(form.PolymorphIndex);
  if (!poly) return;
  // Lets a caller pass an empty callback. Each handler tests `owner` before it calls this, because
  // the callback may reach into a window that has closed.
  auto done = [settled = std::move(settled)] {
    if (settled) settled();
  };
  // The index is the row's group plus the present level: group 300 at level 2 asks for 302. So
  // `form` must carry the current level.
  Request(this, CTS_POLY_COMPLETION_REQT{.PolyCompletionIndex =
                                             static_cast<int32_t>(poly->CompletionGroup) + form.PolymorphLevel,
                                         .PolyIndex = form.PolymorphIndex})
      .OnAck([owner, done](const STC_POLY_COMPLETION_ACK& ack) {
        SoundManager::PlayUISound("sfx_poly_upgrade", "sfx_poly_upgrade");
        // Applied before the result is looked at, because a failed raise spends its pieces too.
        for (const UpdateItemInfo& spent : ack.UpdateItemList()) Apply(spent);
        // The level is booked whether or not a window shows it.
        if (ack.ResultPolyIndex() != 0) {
          for (const auto& record : UserInfo::Instance()->PolyList) {
            if (record->PolymorphIndex == ack.ResultPolyIndex()) record->PolymorphLevel = ack.ResultPolyLevel();
          }
          if (const auto character = CharacterInfo::Instance()) character->SetPolyLevelAblilityData();
        }
        // Emitted for result 0 as well, so that a listener learns of a failure.
        Instance()->_CostumeRaised.Emit(ack.ResultPolyIndex(), ack.ResultPolyLevel());
        if (owner) done();
      })
      .OnNak([owner, done](ErrorCode code) {
        ShowRefusal(code);
        if (owner) done();
      })
      .OnError([owner, done] {
        if (owner) done();
      });
}

namespace {

// What the forms' and the pets' fusions differ in: their wire tables and the records they book.
template <class Req>
struct Fusion;

// ReqCombine picks this version or the pets' by the request type at compile time. Both must offer
// the same names, and a request type without a version does not compile.
template <>
struct Fusion<CTS_POLY_COMBINE_REQT> {
  using Ack = STC_POLY_COMBINE_ACK;
  static constexpr bool kPet = false;
  static CTS_POLY_COMBINE_REQT Make(int32_t combineIndex, std::vector<int32_t> materials) {
    return {.PolyCombineIndex = combineIndex, .CombinePolyIndexList = std::move(materials)};
  }
  static int32_t Result(const STC_POLY_COMBINE_ACK& ack) { return ack.ResultPolyInfo()->Index(); }
  static void Book(const std::vector<int32_t>& materials, int32_t result) {
    BookFusion(UserInfo::Instance()->PolyList, materials, result, &PolyInfo::PolymorphIndex, &PolyInfo::PolymorphCount,
               PolyInfo{.PolymorphIndex = result, .PolymorphCount = 1});
  }
};

template <>
struct Fusion<CTS_PET_COMBINE_REQT> {
  using Ack = STC_PET_COMBINE_ACK;
  static constexpr bool kPet = true;
  static CTS_PET_COMBINE_REQT Make(int32_t combineIndex, std::vector<int32_t> materials) {
    return {.PetCombineIndex = combineIndex, .CombinePetIndexList = std::move(materials)};
  }
  static int32_t Result(const STC_PET_COMBINE_ACK& ack) { return ack.ResultPetInfo()->Index(); }
  static void Book(const std::vector<int32_t>& materials, int32_t result) {
    BookFusion(UserInfo::Instance()->PetList, materials, result, &PetInfo::PetIndex, &PetInfo::PetCount,
               PetInfo{.PetIndex = result, .PetCount = 1});
  }
};

}  // namespace

// The cost is paid and the counts booked before the window hears of the result; `settled` ends the request's lock
// whatever the answer, one that throws too.
template <class Req>
void CollectionManager::ReqCombine(int32_t combineIndex, std::vector<int32_t> materials, Owner owner,
                                   std::function<void()> settled) {
  using Kind = Fusion<Req>;
  auto done = [owner, settled = std::move(settled)] {
    if (owner && settled) settled();
  };
  // The list is kept for the handler as well as sent, because the booking takes the materials from
  // it and not from the answer.
  Request(this, Kind::Make(combineIndex, materials))
      .OnAck([this, materials, done](const typename Kind::Ack& ack) {
        // Stands first so that it runs last, after the booking and the facts below.
        const AtScopeEnd settle(done);
        const UpdateItemInfo& paid = *ack.UpdateItem();
        const int32_t result = Kind::Result(ack);
        Apply(paid);
        Kind::Book(materials, result);
        // Goes out before the FormObtained or PetObtained that the mark publishes.
        Publish(FusionDone{Kind::kPet, result});
        if constexpr (Kind::kPet) {
          MarkPetNew(result);
        } else {
          MarkFormNew(result);
        }
      })
      .OnNak([done](ErrorCode code) {
        ShowRefusal(code);
        done();
      })
      .OnError(done);
}

void CollectionManager::ReqPolyCombine(int32_t combineIndex, std::vector<int32_t> polyList, Owner owner,
                                       std::function<void()> settled) {
  ReqCombine<CTS_POLY_COMBINE_REQT>(combineIndex, std::move(polyList), std::move(owner), std::move(settled));
}

void CollectionManager::ReqPetCombine(int32_t combineIndex, std::vector<int32_t> petList, Owner owner,
                                      std::function<void()> settled) {
  ReqCombine<CTS_PET_COMBINE_REQT>(combineIndex, std::move(petList), std::move(owner), std::move(settled));
}

void CollectionManager::ReqPetSummon(const PetInfo& pet, int64_t itemSeq) {
  // A pet that is not held is dropped silently, with no request and no message.
  if (pet.PetCount <= 0) return;
  Request(this, CTS_USE_PET_SUMMON_REQT{.ItemSeq = itemSeq, .PetIndex = pet.PetIndex})
      .OnAck([pet](const STC_USE_PET_SUMMON_ACK& ack) {
        const UpdateItemInfo& used = *ack.UseItem();
        SoundManager::PlayUISound("sfx_use_fairy", "sfx_use_fairy");
        Apply(used);
        // `pet` is the copy taken at the request, so the recent entry keeps the count of that
        // moment.
        PutFirst(UserInfo::Instance()->LastPetList, pet);
        Publish(PetSummoned{pet.PetIndex});
        if (const auto battle = Battle::Instance()) battle->UpdateCoolTime(used.ItemIndex(), false);
      })
      .OnNak([](ErrorCode code) { ShowRefusal(code); });
}

}  // namespace farland
