// Forms and pets: the lists at login, changing form, calling a pet, raising a form's costume, fusing spare forms and
// pets, and form cards. Every check is made before anything changes.

#include "sandbox/messages/pets.h"

#include <algorithm>
#include <random>

#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/gacha_table.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "protocol/messages/battle_system.h"
#include "protocol/messages/login_info.h"
#include "protocol/messages/poly_pet.h"
#include "protocol/messages/stat_records.h"
#include "protocol/messages/unit_state.h"
#include "protocol/messages/use_item.h"
#include "sandbox/field/buffs.h"
#include "sandbox/field/field.h"
#include "sandbox/field/stats.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {
namespace {

// Keeps each character's Collection and changes it on request. Created fills it, Login puts the
// stored look and pet back on the actor and sends the lists, and the request handlers check, pay,
// change the Collection and reply, in that order. TakeForm and CallPet carry a choice to the
// actor: they store it, set the actor's index, swap the buff through Wear and tell the field. The
// two fusions share RequireSpares and DrawUnit. Owning a form means a count above zero, because
// the map also holds entries with a count of zero.
constexpr int32_t kPolyScroll = 11130001, kPetScroll = 11140001;
constexpr int32_t kCostumePieces[] = {11150001, 11150002, 11150003, 11150004, 11150005, 11150006, 11150007};
constexpr int32_t kElderFormCard = 11130304, kGoblinImpCard = 11140106;
constexpr size_t kRecentKept = 9;

// What a new character owns: forms and pets of several grades with spares to fuse, the scrolls and pieces to use them,
// and cards for a form and a pet that it lacks.
constexpr std::pair<int32_t, int32_t> kStartForms[] = {{301, 4}, {302, 2}, {303, 1}, {305, 3}, {306, 2},
                                                       {308, 2}, {309, 1}, {311, 1}, {314, 1}};
// RequireSpares leaves at least one of each kind, so by count alone the five of pet 101 can fill a
// fusion of four (5 > 4), just as the four of form 301 can fill one of three (4 > 3).
constexpr std::pair<int32_t, int32_t> kStartPets[] = {{101, 5}, {102, 2}, {103, 3}, {104, 1}, {107, 2}, {110, 1}};

const TBL::FLM_Poly::RootObject& Forms(const World& world) { return world.Table<TBL::FLM_Poly::RootObject>(); }
const TBL::FLM_Pet::RootObject& Pets(const World& world) { return world.Table<TBL::FLM_Pet::RootObject>(); }

// Moves the index to the newest end and keeps the list free of duplicates. With 1 to 9 in the
// list, remembering 3 gives 1, 2, 4 to 9, 3; remembering 10 instead drops 1 from the front.
void Remember(std::vector<int32_t>& recent, int32_t index) {
  std::erase(recent, index);
  recent.push_back(index);
  // A call adds at most one entry, so dropping a single one is enough to hold the limit.
  if (recent.size() > kRecentKept) recent.erase(recent.begin());
}

// Entries with a count of zero are sent too, so the client also hears of forms that the character
// has yet to obtain and of their levels.
STC_POLYMORPH_LIST_NTFT FormList(const Collection& owned) {
  STC_POLYMORPH_LIST_NTFT notice{.LatelyPolymorphList = owned.recentForms};
  for (const auto& [index, form] : owned.forms) {
    notice.PolymorphList.push_back(UserPolymorphInfoT{
        .PolymorphIndex = index, .PolymorphCount = form.count, .PolymorphLevel = static_cast<int16_t>(form.level)});
  }
  return notice;
}

STC_PET_LIST_NTFT PetList(const Collection& owned) {
  STC_PET_LIST_NTFT notice{.LatelyPetList = owned.recentPets};
  for (const auto& [index, count] : owned.pets)
    notice.PetList.push_back(UserPetInfoT{.PetIndex = index, .PetCount = count});
  return notice;
}

// The current pair falls to zero when a form ends, while the last pair stays, so the two can
// differ.
STC_ETC_POLY_INFO_NTFT FormChoice(const Collection& owned) {
  return {.PolyIndex = owned.view,
          .AbilityPolyIndex = owned.ability,
          .LastPolyIndex = owned.lastView,
          .LastAbilityPolyIndex = owned.lastAbility};
}

// Null when the table has no such row; Wear then adds no buff.
const Ability* AbilityRow(const World& world, uint32_t index) {
  const auto row = world.Table<TBL::FLM_ApplyAbility::RootObject>().Ability.Find(index);
  return row ? &*row : nullptr;
}

// The buff that stands for a form's or a pet's abilities replaces the one before it.
void Wear(World& world, Actor& actor, TBL::BuffType kind, uint32_t abilityIndex) {
  // The old buff goes first and goes in any case, so an index without a row simply leaves the
  // actor with no buff of this kind. Form and pet have different buff types and do not displace
  // each other.
  RemoveBuffs(actor, [kind](const Buff& buff) { return buff.row->BuffType == kind; });
  if (const Ability* row = AbilityRow(world, abilityIndex)) AddBuff(world, actor, *row, actor.id);
  // Needed even when no buff was added, as the removal alone can change the stats.
  RefreshStats(world, actor);
}

void Announce(const Actor& actor, ChangeStatType type, int32_t value) {
  // An actor that is in no field has nobody to tell; its index is already set by then.
  if (!actor.field) return;
  actor.field->Broadcast(STC_CHANGE_STATINFO_BRCT{.EntityId = actor.id,
                                                  .StatList = {ChangeStatInfoT{.ChangeType = type, .Value = value}}});
}

// Look and abilities are chosen separately: with view 301 and ability 305 the actor looks like 301
// and wears the buff of 305. Zero for both takes the form off. The last choice is left alone here,
// so that ending a form does not forget it; the change request sets it before calling.
void TakeForm(World& world, Character& character, int32_t view, int32_t ability) {
  Collection& owned = CollectionOf(character);
  owned.view = view;
  owned.ability = ability;
  Actor& actor = ActorOf(world, character);
  actor.transformIndex = view;
  const auto form = Forms(world).Poly.Find(ability);
  // The buff follows the ability form, not the look. A form without a row passes index 0 to Wear.
  Wear(world, actor, TBL::BuffType_Poly, form ? form->ApplyAbilityIndex : 0);
  // Only the look is broadcast as the form.
  Announce(actor, ChangeStatType::Poly, view);
}

// The counterpart of TakeForm for pets, where one index decides both the look at the character's
// side and the buff.
void CallPet(World& world, Character& character, int32_t pet) {
  CollectionOf(character).pet = pet;
  Actor& actor = ActorOf(world, character);
  actor.petIndex = pet;
  const auto row = Pets(world).Pet.Find(pet);
  Wear(world, actor, TBL::BuffType_Pet, row ? row->ApplyAbilityIndex : 0);
  Announce(actor, ChangeStatType::Pet, pet);
}

// For indices known to have a row, such as those of items already in a bag: the result of the
// lookup is dereferenced directly.
const TBL::FLM_Item::Item& ItemRow(const World& world, int32_t index) {
  return *world.Table<TBL::FLM_Item::RootObject>().Item.Find(index);
}

// A scroll of that type, unlocked, from the character's bag.
void RequireScroll(Call& call, int64_t itemSeq, TBL::ItemType type) {
  const Item& scroll = call.Player().inventory.At(itemSeq);
  Require(ItemRow(call.world, scroll.ItemIndex).ItemType == type, ErrorCode::eFailure_Item_NotUsable);
  Require(scroll.ItemLock == 0, ErrorCode::eFailure_Item_Lock);
  Require(scroll.ItemCount > 0, ErrorCode::eFailure_Item_NotExist);
}

// One of the group's forms or pets, by weight; entries that stand for neither are never drawn.
int32_t DrawUnit(World& world, uint32_t group, bool form) {
  const auto unitOf = [&](const TBL::FLM_Gacha::Gacha& row) {
    const auto card = world.Table<TBL::FLM_Item::RootObject>().Item.Find(row.ItemIndex);
    return card ? static_cast<int32_t>(form ? card->PolyIndex : card->PetIndex) : 0;
  };
  // Entries that resolve to 0 must go before the draw, or a fusion could be paid for with no unit
  // as its result.
  const auto entries = world.Table<TBL::FLM_Gacha::RootObject>().Gacha.Where(
      [&](const auto& row) { return row.Index == group && row.Percent > 0 && unitOf(row) != 0; });
  // An empty group has to stop here, because the draw below would still return position 0 and
  // index an empty list.
  Require(!entries.empty(), ErrorCode::eFailure_Item_NotUsable);
  std::vector<double> weights;
  for (const auto& entry : entries) weights.push_back(entry->Percent);
  // The weights are relative and need not add up to 100: entries of 30 and 10 come up three times
  // in four and once in four.
  return unitOf(*entries[std::discrete_distribution<size_t>(weights.begin(), weights.end())(world.random)]);
}

// The materials of a fusion, counted with repeats; each must be a spare of one grade.
template <class Count, class Grade>
std::map<int32_t, int32_t> RequireSpares(const std::vector<int32_t>& materials, size_t needed, Count owned, Grade grade,
                                         int32_t recipeGrade) {
  Require(materials.size() == needed, ErrorCode::State_Error);
  std::map<int32_t, int32_t> uses;
  for (const int32_t index : materials) {
    Require(grade(index) == recipeGrade, ErrorCode::State_Error);
    ++uses[index];
  }
  // Strictly greater, so one of each kind always stays behind: owning 2 of an index allows 1 as
  // material, and offering both fails. Repeats must be summed before this test, or each copy would
  // pass alone.
  for (const auto& [index, count] : uses) Require(owned(index) > count, ErrorCode::eFailure_Item_NotEnough);
  return uses;
}

}  // namespace

// The stored last choice survives, as TakeForm does not touch it.
void EndForm(World& world, Character& character) { TakeForm(world, character, 0, 0); }

SANDBOX_HOOK(Created, world, character) {
  Collection& owned = CollectionOf(character);
  for (const auto& row : Forms(world).Poly) {
    // Gives each viewable form an entry with count 0 and level 0. This must run before the
    // starting counts are set, because the assignment replaces the whole entry.
    if (row.IsView) owned.forms[static_cast<int32_t>(row.Index)] = {};
  }
  for (const auto& [index, count] : kStartForms) owned.forms[index].count = count;
  for (const auto& [index, count] : kStartPets) owned.pets[index] = count;
  character.inventory.Add(world, kPolyScroll, 5);
  character.inventory.Add(world, kPetScroll, 5);
  for (const int32_t piece : kCostumePieces) character.inventory.Add(world, piece, 12);
  character.inventory.Add(world, kElderFormCard, 1);
  character.inventory.Add(world, kGoblinImpCard, 1);
}

SANDBOX_HOOK(Login, world, character) {
  const Collection& owned = CollectionOf(character);
  Actor& actor = ActorOf(world, character);
  // The stored indices are put on the actor directly, without the buff change and the broadcast
  // that TakeForm and CallPet make.
  actor.transformIndex = owned.view;
  actor.petIndex = owned.pet;
  character.Send(FormList(owned));
  character.Send(PetList(owned));
  character.Send(FormChoice(owned));
}

SANDBOX_HANDLER(CTS_USE_POLY_CHANGE_REQ, call, request) {
  RequireScroll(call, request.ItemSeq(), TBL::ItemType_PolyScroll);
  Collection& owned = CollectionOf(call.Player());
  // Both the look and the ability form must be owned. The count is tested as well as the entry,
  // since a viewable form can have an entry with count 0.
  for (const int32_t form : {request.PolyIndex(), request.AbilityPolyIndex()}) {
    const auto held = owned.forms.find(form);
    Require(held != owned.forms.end() && held->second.count > 0, ErrorCode::State_Error);
  }
  // One scroll pays for both choices, and it is taken only after both have passed.
  const UpdateItemInfoT used = call.Player().inventory.Take(request.ItemSeq(), 1);
  owned.lastView = request.PolyIndex();
  owned.lastAbility = request.AbilityPolyIndex();
  // Only the look enters the recent list; the ability form does not.
  Remember(owned.recentForms, request.PolyIndex());
  TakeForm(call.world, call.Player(), request.PolyIndex(), request.AbilityPolyIndex());
  // The reply reads the stored choice back, so it has to follow TakeForm.
  call.Reply(STC_USE_POLY_CHANGE_ACKT{.UseItem = used,
                                      .ChangePolyIndex = owned.view,
                                      .ChangeAbilityPolyIndex = owned.ability,
                                      .LastPolyIndex = owned.lastView,
                                      .LastAbilityPolyIndex = owned.lastAbility});
}

SANDBOX_HANDLER(CTS_USE_PET_SUMMON_REQ, call, request) {
  RequireScroll(call, request.ItemSeq(), TBL::ItemType_PetScroll);
  Collection& owned = CollectionOf(call.Player());
  // Looked up with find, as indexing the map would add an entry for a pet the character lacks.
  const auto held = owned.pets.find(request.PetIndex());
  Require(held != owned.pets.end() && held->second > 0, ErrorCode::State_Error);
  const UpdateItemInfoT used = call.Player().inventory.Take(request.ItemSeq(), 1);
  Remember(owned.recentPets, request.PetIndex());
  CallPet(call.world, call.Player(), request.PetIndex());
  call.Reply(STC_USE_PET_SUMMON_ACKT{.UseItem = used});
}

SANDBOX_HANDLER(CTS_USE_POLYMORPH_REQ, call, request) {
  const Item& card = call.Player().inventory.At(request.ItemSeq());
  // The index is copied out before the card is taken, because card refers to the item in the bag
  // and this may be the last one. Whatever item names a form in its row works as a card.
  const auto form = static_cast<int32_t>(ItemRow(call.world, card.ItemIndex).PolyIndex);
  Require(form != 0 && card.ItemLock == 0, ErrorCode::eFailure_Item_NotUsable);
  const UpdateItemInfoT used = call.Player().inventory.Take(request.ItemSeq(), 1);
  // Indexing creates the entry if the form is new, so a first card ends with a total of 1.
  const int32_t total = ++CollectionOf(call.Player()).forms[form].count;
  call.Reply(STC_USE_POLYMORPH_ACKT{.UseItem = used,
                                    .Info = UpdatePolymorphInfoT{.Index = form, .AddCount = 1, .TotalCount = total}});
}

// The pieces are spent whether or not the attempt takes.
SANDBOX_HANDLER(CTS_POLY_COMPLETION_REQ, call, request) {
  World& world = call.world;
  Collection& owned = CollectionOf(call.Player());
  const auto form = Forms(world).Poly.Find(request.PolyIndex());
  Require(form && form->CompletionGroup != 0, ErrorCode::State_Error);
  const auto held = owned.forms.find(request.PolyIndex());
  Require(held != owned.forms.end() && held->second.count > 0, ErrorCode::State_Error);
  Collection::Form& record = held->second;
  Require(std::cmp_less(record.level, form->MaxCompletion), ErrorCode::State_Error);
  // The client names the step, but it must be the one that follows from the level: with a
  // completion group of 500 and level 2, only 502 is accepted. Steps can therefore be neither
  // skipped nor repeated.
  Require(request.PolyCompletionIndex() == static_cast<int32_t>(form->CompletionGroup) + record.level,
          ErrorCode::State_Error);
  const auto step = Forms(world).Completion.Find(request.PolyCompletionIndex());
  Require(static_cast<bool>(step), ErrorCode::State_Error);
  // One pair of item and count for each of the seven costume slots; index 0 means that the step
  // asks nothing for that slot.
  const std::pair<int32_t, int32_t> pieces[] = {
      {step->PolyWeaponIndex, step->PolyWeaponCnt}, {step->PolyFaceIndex, step->PolyFaceCnt},
      {step->PolyHeadIndex, step->PolyHeadCnt},     {step->PolyGloveIndex, step->PolyGloveCnt},
      {step->PolyShoesIndex, step->PolyShoesCnt},   {step->PolyPantsIndex, step->PolyPantsCnt},
      {step->PolyShirtsIndex, step->PolyShirtsCnt}};
  Inventory& bag = call.Player().inventory;
  // All slots are checked before the first is paid, so a missing piece does not cost the others.
  for (const auto& [index, count] : pieces) {
    Require(index == 0 || bag.CountOf(index) >= count, ErrorCode::eFailure_Item_NotEnough);
  }
  STC_POLY_COMPLETION_ACKT answer{.PolyCompletionIndex = request.PolyCompletionIndex()};
  for (const auto& [index, count] : pieces) {
    if (index != 0 && count > 0) answer.UpdateItemList.push_back(bag.Pay(index, count));
  }
  // The chance is counted in millionths: 250,000 succeeds one time in four, 0 never and 1,000,000
  // always.
  const bool took = std::uniform_int_distribution<int32_t>(0, 999'999)(world.random) < step->EnchantSuccessPer;
  // A failure leaves the level, the stats and the result fields of the answer as they were, but
  // the answer still lists the pieces spent.
  if (took) {
    ++record.level;
    answer.ResultPolyIndex = request.PolyIndex();
    answer.ResultPolyLevel = record.level;
    RefreshStats(world, ActorOf(world, call.Player()));
  }
  call.Reply(answer);
}

SANDBOX_HANDLER(CTS_POLY_COMBINE_REQ, call, request) {
  World& world = call.world;
  Collection& owned = CollectionOf(call.Player());
  const auto recipe = Forms(world).PolyCombine.Find(request.PolyCombineIndex());
  Require(static_cast<bool>(recipe), ErrorCode::State_Error);
  const std::vector<int32_t> materials(request.CombinePolyIndexList().begin(), request.CombinePolyIndexList().end());
  const auto uses = RequireSpares(
      materials, 3, [&](int32_t index) { return owned.forms.contains(index) ? owned.forms[index].count : 0; },
      [&](int32_t index) {
        const auto row = Forms(world).Poly.Find(index);
        return row ? static_cast<int32_t>(row->Grade) : -1;
      },
      recipe->Grade);
  Inventory& bag = call.Player().inventory;
  Require(bag.CountOf(static_cast<int32_t>(recipe->CostItemIndex)) >= recipe->CostItemCnt,
          ErrorCode::eFailure_ZEN_Lack);
  // Drawn before the payment, since an unusable group fails in here and must cost neither the
  // price nor the materials.
  const int32_t result = DrawUnit(world, recipe->GachaIndex, true);
  const UpdateItemInfoT paid = bag.Pay(static_cast<int32_t>(recipe->CostItemIndex), recipe->CostItemCnt);
  for (const auto& [index, count] : uses) owned.forms[index].count -= count;
  // The materials are subtracted first, so the total is right even if a material is drawn: using
  // three of four 301 and drawing 301 gives 4 - 3 + 1 = 2.
  const int32_t total = ++owned.forms[result].count;
  call.Reply(
      STC_POLY_COMBINE_ACKT{.UpdateItem = paid,
                            .ResultPolyInfo = UpdatePolymorphInfoT{.Index = result, .AddCount = 1, .TotalCount = total},
                            .PointItem = UpdateItemInfoT{}});
}

// The same course as the fusion of forms, with four materials in place of three and plain counts
// in place of form records.
SANDBOX_HANDLER(CTS_PET_COMBINE_REQ, call, request) {
  World& world = call.world;
  Collection& owned = CollectionOf(call.Player());
  const auto recipe = Pets(world).PetCombine.Find(request.PetCombineIndex());
  Require(static_cast<bool>(recipe), ErrorCode::State_Error);
  const std::vector<int32_t> materials(request.CombinePetIndexList().begin(), request.CombinePetIndexList().end());
  const auto uses = RequireSpares(
      materials, 4, [&](int32_t index) { return owned.pets.contains(index) ? owned.pets[index] : 0; },
      [&](int32_t index) {
        const auto row = Pets(world).Pet.Find(index);
        return row ? static_cast<int32_t>(row->Grade) : -1;
      },
      recipe->Grade);
  Inventory& bag = call.Player().inventory;
  Require(bag.CountOf(static_cast<int32_t>(recipe->CostItemIndex)) >= recipe->CostItemCnt,
          ErrorCode::eFailure_ZEN_Lack);
  // False makes the draw read the pet index of each card, so entries for forms are passed over.
  const int32_t result = DrawUnit(world, recipe->GachaIndex, false);
  const UpdateItemInfoT paid = bag.Pay(static_cast<int32_t>(recipe->CostItemIndex), recipe->CostItemCnt);
  for (const auto& [index, count] : uses) owned.pets[index] -= count;
  // Follows the subtraction for the same reason as with forms, and creates the entry when the pet
  // is new.
  const int32_t total = ++owned.pets[result];
  call.Reply(STC_PET_COMBINE_ACKT{.UpdateItem = paid,
                                  .ResultPetInfo = UpdatePetInfoT{.Index = result, .AddCount = 1, .TotalCount = total},
                                  .PointItem = UpdateItemInfoT{}});
}

}  // namespace farland::sandbox
