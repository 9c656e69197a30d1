#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/state/character_records.h"
#include "data/state/item_info.h"
#include "data/state/session_store.h"
#include "engine/rx/subject.h"
#include "engine/scene/ref.h"

namespace farland {

// Forms and pets as the windows show them: which are new since the player last looked, the form whose change is on
// its way, and the requests that change a collection. Each request books its answer in UserInfo and the item store
// and then publishes one of the facts below, so that an answer lands whether a window is open or not.
class CollectionManager : public SessionSingleton<CollectionManager> {
 public:
  void Init() override;

  // New marks, kept while the windows are closed.
  const std::vector<int32_t>& NewForms() const { return _NewForms; }
  const std::vector<int32_t>& NewPets() const { return _NewPets; }
  void MarkFormNew(int32_t polyIndex);
  void MarkPetNew(int32_t petIndex);
  void ClearNewForms() { _NewForms.clear(); }
  // A summon brought one more of it: booked, marked new and told to whoever shows the collection.
  void GainForm(int32_t polyIndex);
  void GainPet(int32_t petIndex);
  void ClearNewPets() { _NewPets.clear(); }

  // The form whose cell asked for the last change; the answer puts it first among the recent forms, once.
  void RememberChangeOf(std::optional<PolyInfo> form) { _ReqPolySlot = form; }
  void TakeChangeAnswer(int32_t itemIndex, int32_t polyIndex);
  // The own unit takes the form's look, with the item's effect.
  static void ApplyFormChange(int32_t itemIndex, int32_t polyIndex);

  // The first stack of the bag of that type, with its index, or none.
  static Shared<ItemInfo> FirstScroll(TBL::ItemType type);
  // The owned forms and pets (one or more, with a row in the table), the newest first; the pets of one grade only when
  // `grade` is above 0.
  static std::vector<Shared<PolyInfo>> OwnedForms();
  static std::vector<Shared<PetInfo>> OwnedPets(int32_t grade = 0);
  // What the quick pet window lists: option 0 the recent pets, 1 every owned one, 2 to 6 the owned ones of grade 5
  // down to 1. Each pet once, with a row in the table.
  static std::vector<PetInfo> QuickPets(int option);
  // A pet named twice shows once, in its first place, with the count of its later (older) record.
  static std::vector<PetInfo> OnceEach(const std::vector<Shared<PetInfo>>& records);
  // One more record for such a list: a pet already in it takes the record's count in its place.
  static void AddPetList(std::vector<PetInfo>& pets, const PetInfo& record);

  // The form whose look, or whose abilities, the next change takes.
  static void ChooseForm(bool look, int32_t polyIndex);
  // `CTS_USE_POLY_CHANGE_REQ` with the chosen look and abilities; false (with its message) when it was not sent.
  static bool ReqPolySkin(int32_t polyViewIndex, int32_t polyAbilityIndex);
  // Raises the form by one level.
  void ReqPolyCompletion(const PolyInfo& form, Owner owner, std::function<void()> settled);
  // Fuses the forms (three) or pets (four) of a recipe. The spent and gained counts are booked before `settled`.
  void ReqPolyCombine(int32_t combineIndex, std::vector<int32_t> polyList, Owner owner, std::function<void()> settled);
  void ReqPetCombine(int32_t combineIndex, std::vector<int32_t> petList, Owner owner, std::function<void()> settled);
  // Calls a pet with that scroll.
  void ReqPetSummon(const PetInfo& pet, int64_t itemSeq);

  // The answer of a form change arrived (the scroll count changed).
  const Subject<>& FormChangeAnswered() const { return _FormChangeAnswered; }
  // The server has changed the character's form: the item used and the form (the quick window closes).
  const Subject<int32_t, int32_t>& FormChanged() const { return _FormChanged; }
  // A costume level-up was answered: the form and its level, or form 0 when it failed. Its pieces were spent either
  // way.
  const Subject<int32_t, int32_t>& CostumeRaised() const { return _CostumeRaised; }

 private:
  // Tells the forms' listeners of a form that an item gave for a while.
  void OnCreate() override;
  // One logic over the forms' and the pets' wire tables.
  template <class Req>
  void ReqCombine(int32_t combineIndex, std::vector<int32_t> materials, Owner owner, std::function<void()> settled);

  std::vector<int32_t> _NewForms;
  std::vector<int32_t> _NewPets;
  std::optional<PolyInfo> _ReqPolySlot;
  Subject<> _FormChangeAnswered;
  Subject<int32_t, int32_t> _FormChanged;
  Subject<int32_t, int32_t> _CostumeRaised;
};

// A form or a pet that the player has obtained: by a card, a summon or a fusion.
struct FormObtained {
  int32_t polyIndex = 0;
};
struct PetObtained {
  int32_t petIndex = 0;
};

// A fusion's result, booked.
struct FusionDone {
  bool pet = false;
  int32_t resultIndex = 0;
};

// A pet came to the character's side; the windows close.
struct PetSummoned {
  int32_t petIndex = 0;
};

}  // namespace farland
