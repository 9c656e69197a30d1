/*
 * Presents summon results told by the cash shop, either on one reel or on a grid of cards.
 * ShowSummonResults sends a single line to OpenSingle and several to ShowMultiGacha, which fills
 * resultList; each card then draws its result from that list through Pick when it is opened or
 * skipped. While the grid is up, OnFrame looks for the moment when the cards have finished and
 * swaps the open-all button for the touch prompt. Both paths record the results in the collection
 * before any reel turns.
 */
#include "ui/features/cash_shop/view/slot_machine_system.h"

#include "foundation/facts.h"
#include "ui/features/cash_shop/state/cash_shop_manager.h"

#include <algorithm>

#include "data/state/user_info.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"
#include "platform/back_button_manager.h"
#include "rules/item_texts.h"
#include "ui/features/cash_shop/view/ceiling_view.h"
#include "ui/features/cash_shop/view/slot_machine_ex.h"
#include "ui/features/cash_shop/view/slot_machine_single.h"
#include "ui/features/pets/state/collection_manager.h"
#include "ui/framework/layout_components.h"
#include "world/map/battle_scene_controller.h"

namespace farland {

namespace {

constexpr int32_t kClaimed = 30000;

}  // namespace

FARLAND_COMPONENT(SlotMachineSystem);

void SlotMachineSystem::ShowSummonResults(SummonKind kind, int32_t ceilingRise, std::span<const SummonResult> results,
                                          uint32_t gachaIndex) {
  const auto presenter = Instance();
  // Without a presenter, or with gacha index 0, nothing is shown or recorded.
  if (!presenter || gachaIndex == 0) return;
  std::vector<int32_t> units = SummonUnits(results);
  if (units.empty()) return;
  presenter->_SlotMachineMode = kind;
  presenter->_ChangeCeilingPoint = ceilingRise;
  // One line is one reel, whatever its count.
  if (results.size() == 1) {
    // One line with a count of 3 opens one reel and records three copies; a count of 0 still
    // records one.
    return presenter->OpenSingle(results.front().Index, gachaIndex, std::max(results.front().AddCount, 1));
  }
  presenter->ShowMultiGacha(std::move(units), gachaIndex);
  // The gauge beside the cards counts the rise from where the count stood before.
  const UserInfo& user = *UserInfo::Instance();
  // Any kind other than POLY reads the pet counters.
  const bool poly = kind == SummonKind::POLY;
  // The stored count already includes the rise: with 120 now and a rise of 11, the gauge is set to
  // 109 and is then given the 11.
  const int32_t now = (poly ? user.CeilingPolyCount : user.CeilingPetCount).Get();
  const int32_t most = (poly ? user.CeilingMaxPolyCount : user.CeilingMaxPetCount).Get();
  // A claimed count reads as a gauge past its end.
  presenter->Ceiling().SettingCeilingGauge(now - ceilingRise, now >= kClaimed ? now : most);
  presenter->Ceiling().GetCeilingPoint(ceilingRise);
}

void SlotMachineSystem::OnCreate() {
  // A presenter that is not the instance must not subscribe: the handler goes through Instance(),
  // so a second subscription would show the same results twice.
  if (SingletonClassWithoutDontDestroy::OnCreate(); !IsInstance()) return;
  CashShopManager::Instance()->SummonResults.Subscribe(this, [](const SummonResultsTold& told) {
    ShowSummonResults(told.Kind, told.CeilingRise, told.Results, told.GachaIndex);
  });
  BundleAttributeLoader::StaticLoad(
      std::vector<Ref<BundleObject>>{multiGachaBg, effect_book_allOpen_start_card_lineBG});
  slotMachineSingle->reel.OnStatusChange([](ReelStatus status) {
    if (status != ReelStatus::Finish) return;
    if (const auto scene = BattleSceneController::Instance()) scene->IsGachaActionDoing = false;
  });
}

void SlotMachineSystem::OnStart() {
  FindAllSlotMachines();
  slotMachineSingle->reel.OnStatusChange([this](ReelStatus status) {
    if (status == ReelStatus::Finish) OnSingleFinished();
  });
}

void SlotMachineSystem::FindAllSlotMachines() {
  // OnStart and Initialize both call this; the first to find cards fills the list and later calls
  // keep it. Children without a card component are passed over.
  if (!slotmachineList.empty()) return;
  for (SceneObject* child : slotMachineParentObj->Children()) {
    if (auto* card = child->Peek<SlotMachineEx>()) slotmachineList.emplace_back(card);
  }
}

// The polymorph table is asked first, so an index present in both tables counts as POLY. One found
// in neither counts as ENCHANT, even if no item has it.
SummonKind SlotMachineSystem::CheckMode(uint32_t idx) {
  if (TableManager::GetPoly(idx)) return SummonKind::POLY;
  if (TableManager::GetPet(idx)) return SummonKind::PET;
  return SummonKind::ENCHANT;
}

// CheckMode has just found the row, so it is read without a null check. Item grades are not looked
// up and come back as 0.
int32_t SlotMachineSystem::GetGrade(uint32_t idx) {
  switch (CheckMode(idx)) {
    case SummonKind::PET: return TableManager::GetPet(idx)->Grade;
    case SummonKind::POLY: return TableManager::GetPoly(idx)->Grade;
    default: return 0;
  }
}

EThunderType SlotMachineSystem::GetThunderbolt(int32_t grade) {
  const float r = Random().Value();
  constexpr float kBlue = 0.3f;
  switch (grade) {
    case 1:
    case 2:
    case 3: return r <= kBlue ? EThunderType::Blue : EThunderType::None;
    case 4: return r < kBlue ? EThunderType::Blue : r < 0.45f ? EThunderType::Red : EThunderType::None;
    case 5: return r < kBlue ? EThunderType::Blue : r < 0.7f ? EThunderType::Red : EThunderType::None;
    case 6: return r < kBlue ? EThunderType::Blue : r < 1.f ? EThunderType::Red : EThunderType::None;
    default: return EThunderType::None;
  }
}

std::string SlotMachineSystem::GetItemText() const {
  switch (CheckMode(itemResult)) {
    case SummonKind::POLY: return Helpers::GetPolyName(TableManager::GetPoly(itemResult));
    case SummonKind::PET: return Helpers::GetPetName(TableManager::GetPet(itemResult));
    case SummonKind::ENCHANT: return Helpers::GetItemName(TableManager::GetItem(itemResult), 0);
    default: return "?";
  }
}

// The collection is up to date before the show begins; its store tells the windows.
void SlotMachineSystem::AddToCollection(uint32_t idx, SummonKind kind) {
  const auto collection = CollectionManager::Instance();
  if (!collection) return;
  const auto index = static_cast<int32_t>(idx);
  // ENCHANT matches neither line, so items leave the collection alone.
  if (kind == SummonKind::POLY) collection->GainForm(index);
  if (kind == SummonKind::PET) collection->GainPet(index);
}

// AddItems stamps this type on each face, and the face picks its table by it, so it must be set
// before a card starts.
void SlotMachineSystem::ChangeSlotMode(SummonKind kind) {
  const SlotMachineType type = kind == SummonKind::PET ? SlotMachineType::PET : SlotMachineType::POLY;
  for (const auto& card : slotmachineList) card->_SlotMachineType = type;
}

void SlotMachineSystem::MulAddDataInContainer(const std::vector<int32_t>& idxs) {
  if (idxs.empty()) return;
  // The first index decides for the whole batch, so the results must be of one kind.
  const SummonKind kind = CheckMode(static_cast<uint32_t>(idxs.front()));
  if (kind == SummonKind::POLY || kind == SummonKind::PET) ChangeSlotMode(kind);
  for (const int32_t idx : idxs) AddToCollection(static_cast<uint32_t>(idx), kind);
}

void SlotMachineSystem::SGAddDataInContainer(int32_t idx, int32_t copies) {
  const SummonKind kind = CheckMode(static_cast<uint32_t>(idx));
  for (int32_t copy = 0; copy < copies; ++copy) AddToCollection(static_cast<uint32_t>(idx), kind);
}

void SlotMachineSystem::Initialize() {
  FindAllSlotMachines();
  for (const auto& card : slotmachineList) card->Initstallize();
}

void SlotMachineSystem::ShowMultiGacha(std::vector<int32_t> results, uint32_t group) {
  // Kept because the cards are dealt later, one press at a time, and MakeFakeCards needs the group
  // then.
  gachaIndex = group;
  Initialize();
  // Replaces whatever an earlier show left undealt.
  resultList = std::move(results);
  MulAddDataInContainer(resultList);
  content->SetActive(true);
  HoldBackKey();
  if (const auto spread = slotMachineParentObj->Get<GridAnimation>()) spread->StartAnimation();
  effect_book_allOpen_start_card_lineBG->SetActive(true);
  _OpenAllSlotMachine->SetActive(true);
  RestartRoutine(_OpenAllWatch, OpenWaitEnd());
}

// Waits for the grid to be done.
Routine SlotMachineSystem::OpenWaitEnd() {
  // FinCheck hides the button once the cards have finished, which ends this wait.
  co_await Until([this] { return !_OpenAllSlotMachine->ActiveInHierarchy(); });
}

bool SlotMachineSystem::GridSpreading() const {
  const auto spread = slotMachineParentObj->Get<GridAnimation>();
  // A layout without the animation counts as not spreading, so its cards take presses at once.
  return spread && spread->isPlaying;
}

bool SlotMachineSystem::GridShown() const { return content->ActiveSelf(); }

void SlotMachineSystem::StartSlotMachine(SlotMachineEx& slot) {
  if (GridSpreading()) return;
  // Results go out in the order of the presses, not of the grid: with 7 and 9 waiting, the first
  // card pressed gets 7 wherever it lies. A finished card ignores the press.
  if (slot.IsReady()) return slot.StartSlotMachine(MakeFakeCards(Pick(), gachaIndex), false);
  if (slot.IsRunning()) SkipSlotMachine(slot);
}

// A card in the first moments of its spin cannot be skipped yet.
void SlotMachineSystem::SkipSlotMachine(SlotMachineEx& slot) {
  if (GridSpreading()) return;
  if (slot.IsReady()) return slot.StartSlotMachine(MakeFakeCards(Pick(), gachaIndex), true);
  if (slot.IsRunning() && slot.runningSkipAble) slot.SkipProcess();
}

void SlotMachineSystem::SkipAllSlotMachine() {
  if (GridSpreading()) return;
  // Ready cards take the remaining results in grid order. A card too early in its spin is passed
  // over and needs another press.
  for (const auto& card : slotmachineList) SkipSlotMachine(*card);
}

int32_t SlotMachineSystem::Pick() {
  // An empty list gives -1, which goes on to MakeFakeCards like any result.
  if (resultList.empty()) return -1;
  const int32_t first = resultList.front();
  resultList.erase(resultList.begin());
  return first;
}

// While a summon is shown, a press of the back key is spent on the show, which covers the screen, and never closes the
// shop beneath it unseen.
void SlotMachineSystem::HoldBackKey() {
  BackButtonManager::Instance()->Add(this, [this] {
    // The handler registers itself again while either show is up, so the next press is held too;
    // after that it lapses.
    if (GridShown() || SingleShown()) HoldBackKey();
  });
}

void SlotMachineSystem::OnFrame() {
  if (content->ActiveSelf()) FinCheck();
}

void SlotMachineSystem::FinCheck() {
  // An empty card list counts as done, because all_of is true for no elements.
  const bool done = std::ranges::all_of(slotmachineList, [](const auto& card) { return card->IsFinish(); });
  _TouchToScreen->SetActive(done);
  _TouchToScreenBtn->SetActive(done);
  _OpenAllSlotMachine->SetActive(!done);
}

void SlotMachineSystem::Hide() {
  effect_book_allOpen_start_card_lineBG->SetActive(false);
  // With the content off, OnFrame no longer runs FinCheck, so the buttons keep their last state
  // until the next show.
  content->SetActive(false);
  BackButtonManager::Instance()->Remove(this);
}

}  // namespace farland
