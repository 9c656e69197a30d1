// The fusion tab of both collection windows: its slots, the grade rule, the counts on the list, the automatic fill,
// the cost, and the reveal of the result on the reel.

#include <algorithm>

#include "data/state/item_manager.h"
#include "data/tables/groups/gacha_table.h"
#include "data/tables/locale_text.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/random.h"
#include "engine/tween/tween_animation.h"
#include "rules/number_texts.h"
#include "rules/object_chores.h"
#include "ui/features/cash_shop/view/slot_machine.h"
#include "ui/features/pets/view/collection_frame.h"
#include "ui/features/pets/view/collection_slot.h"
#include "ui/framework/display_widgets.h"
#include "ui/framework/popup_controller.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// The number of entries that ReComposeGachaTable trims or pads the reel to.
constexpr size_t kReelLength = 15;
// Bounds the trimming: a draw that hits an entry which must stay removes nothing, so a table full
// of such entries would never get shorter.
constexpr int kMostDraws = 5000;
constexpr Color kCostColor{240 / 255.f, 230 / 255.f, 200 / 255.f, 1}, kShortColor{1, 0, 0, 1};

}  // namespace

bool CollectionFrame::CheckGrade(const CollectionSlot* candidate) const {
  if (!candidate) return true;
  // Empty slots agree with any grade. The slot about to be replaced counts too, so while one slot
  // holds grade 3, a candidate of grade 4 is refused even for that slot.
  return std::ranges::all_of(_ComposeSlots, [&](const Ref<CollectionSlot>& slot) {
    return !slot->HasRow() || slot->Grade() == candidate->Grade();
  });
}

void CollectionFrame::GiveBack(int32_t index) {
  // The shelf changes first, because FollowShelf brings the list in line with it.
  _Shelf.GiveBack(index, _SelectClassTap);
  FollowShelf(index);
}

void CollectionFrame::ClickComposeSlot(CollectionSlot& slot, bool effect) {
  const Ref<CollectionSlot> chosen = _Selected;
  const auto place = [&] {
    // The old copy goes back before ShowRecord replaces the index that names it. Lend comes after,
    // since it reads the new index from the slot.
    if (slot.HasRow()) GiveBack(slot.Index());
    slot.ShowRecord(chosen->Index(), 1, 0);
    if (effect) slot.OnSetEffect(true);
    _Shelf.Lend(slot.Index());
    FollowShelf(slot.Index());
  };
  if (chosen && !CheckGrade(chosen.Get())) {
    ShowMessage("PolyUi_Msg_003");
  } else if (chosen) {
    place();
  } else if (slot.HasRow()) {
    // A click on a filled slot with nothing selected takes its copy out again.
    GiveBack(slot.Index());
    slot.Clear();
  }
  // The selection ends on each path, a refusal included, so a caller that fills several slots must
  // select again for each.
  SetSelection(nullptr);
  SoundManager::PlayUISound("sfx_ui_button_click", "sfx_ui_button_click");
}

void CollectionFrame::FindEmptySlot() {
  const auto empty = std::ranges::find_if(_ComposeSlots, [](const auto& slot) { return !slot->HasRow(); });
  // With all slots full the selection stays and nothing is placed.
  if (empty == _ComposeSlots.end()) return;
  ClickComposeSlot(**empty, true);
  CheckComposeBtn();
}

// Empties the slots and returns their copies to the list, for a fusion that did not take place.
void CollectionFrame::RestoreCompose() {
  for (const Ref<CollectionSlot>& slot : _ComposeSlots) {
    if (!slot->HasRow()) continue;
    GiveBack(slot->Index());
    slot->Clear();
  }
  for (const Ref<CollectionSlot>& slot : _ComposeSlots) slot->OnSelected(false);
}

// Empties the slots without giving anything back: after a fusion the copies are spent, and the
// counts that Lend lowered are already right.
void CollectionFrame::ClearCompose() {
  for (const Ref<CollectionSlot>& slot : _ComposeSlots) slot->Clear();
}

// Tries each start in the list's order; a start takes its copies from a run of neighbours of its grade.
void CollectionFrame::AutoEnterSlotLogic() {
  // Comes before the picks are worked out, so that copies lying in the slots count as spares again
  // and each slot starts empty.
  RestoreCompose();
  const std::vector<Shared<ShelfEntry>> picks = _Shelf.FusionPicks(MaterialCount());
  if (picks.empty()) return ShowMessage("Collection_UI_002");
  for (size_t slot = 0; slot < picks.size(); ++slot) {
    // ClickComposeSlot places whatever is selected and then drops the selection, hence one
    // selection per slot. The same cell may come up several times when it gives several copies.
    SetSelection(CellOf(picks[slot]->index));
    ClickComposeSlot(*_ComposeSlots[slot], true);
    CheckComposeBtn();
  }
}

void CollectionFrame::CheckComposeBtn() {
  std::vector<int32_t> materials;
  for (const Ref<CollectionSlot>& slot : _ComposeSlots) {
    if (const auto plus = slot->Object().Find("Plus")) plus->SetActive(!slot->HasRow());
    if (slot->HasRow()) materials.push_back(slot->Index());
  }
  // Too few materials: the recipe is forgotten along with the price, which keeps
  // OnClick_ComposeBtn from sending an old one.
  if (materials.size() < MaterialCount()) {
    _SelectCombine.reset();
    _Cost->SetText("0");
    _Cost->SetColor(kCostColor);
    return ActiveComposeBtn(false, 0);
  }
  // The first slot speaks for all of them, as CheckGrade lets only one grade in.
  const int32_t grade = _ComposeSlots.front()->Grade();
  const auto recipe = FindRecipe(grade, materials);
  if (!recipe) return;
  _SelectCombine = recipe;
  _Cost->SetText(Helpers::DrawNumber(recipe->costItemCnt));
  const auto items = ItemManager::Instance();
  const auto cost = items ? items->GetItemByIndex(static_cast<int32_t>(recipe->costItemIndex)) : nullptr;
  // A player without any stack of the cost item counts as short, the same as one with too few.
  const bool affordable = cost && cost->ItemAmount >= recipe->costItemCnt;
  _Cost->SetColor(affordable ? kCostColor : kShortColor);
  ActiveComposeBtn(affordable, affordable ? grade : 0);
  // Pairs each item of the recipe's gacha with its form or pet, ready for the reel. It is rebuilt
  // on each check, so the list is emptied first.
  _ResultGachas.clear();
  for (const auto& row : TableManager::GetGachaList(recipe->gachaIndex)) {
    _ResultGachas.emplace_back(row->ItemIndex, UnitOfItem(row->ItemIndex));
  }
}

// The grades from rare up also light the row behind the slots.
void CollectionFrame::ActiveComposeBtn(bool value, int32_t grade) {
  _ComposeBtn->SetInteractable(value);
  _ComposeSetOkEffect->SetActive(value);
  // Grade 0 wraps round to a huge index here, so `at` may be used only behind the range check
  // below.
  const auto at = static_cast<size_t>(grade - 1);
  if (value && grade >= 1 && grade <= 6) {
    // Grade 4 lights the back and the slot effects at position 3; grade 2 lights only the slot
    // effects at position 1.
    if (grade > 2 && _ReadyBacks[at]) _ReadyBacks[at]->SetActive(true);
    for (const auto& readies : _SlotReadies) {
      if (readies[at]) readies[at]->SetActive(true);
    }
  } else if (!value) {
    // Switches off the effects of all grades, since the call does not say which one was lit.
    OffComposeBackEffect();
    for (const auto& readies : _SlotReadies) {
      for (const Ref<SceneObject>& ready : readies) {
        if (ready) ready->SetActive(false);
      }
    }
  }
  _Effect_ComposeBtn_Front->SetActive(value);
  _Effect_ComposeBtn_Back->SetActive(value);
}

void CollectionFrame::OffComposeBackEffect() {
  for (const Ref<SceneObject>& back : _ReadyBacks) {
    if (back) back->SetActive(false);
  }
}

void CollectionFrame::OnClick_ComposeBtn() {
  // A recipe is held only after a check that found the slots full, so each slot read below names a
  // material. The flag refuses a second press while the first is under way.
  if (_sendServerReq || !_SelectCombine) return;
  _sendServerReq = true;
  ReqCombineList.clear();
  for (const Ref<CollectionSlot>& slot : _ComposeSlots) ReqCombineList.push_back(slot->Index());
  SendCombine(*_SelectCombine, ReqCombineList);
}

// Booked by the store already: the list's cells follow, then the reveal opens.
void CollectionFrame::CombineSuccessProcess(int32_t result) {
  // Also stops an end routine left from the last reveal, which would otherwise show the title and
  // name too early.
  CloseResultData();
  // A fresh entry has no cell yet and needs one; a known entry's cell only has to show the new
  // count.
  if (const auto [entry, fresh] = _Shelf.Gain(result); entry && fresh) {
    _Grid.Add(entry);
  } else if (entry) {
    FollowShelf(result);
  }
  UpdateTitles(true);
  // The pets' grid keeps its order until the next opening.
  if (!IsPet()) {
    // The gain may have turned an entry from not held to held, which changes its name and so its
    // place.
    _Shelf.Resort();
    _Grid.Show(_Shelf.OnScreen());
  }
  ChangeCategory(_SelectClassTap, SelectHaveTap::HaveOneMore);

  // The panel and its effects are put back to their starting state while hidden, because an
  // earlier reveal may have left them at its end.
  _Effect_SlotMachineActive->SetActive(false);
  _Effect_SlotMachineBg->SetActive(false);
  _SlotMachineBg->SetActive(false);
  _SuccessObj->SetActive(false);
  OffThunderboltEffect();
  _GetResultIndex = result;
  _ResultName->SetText(NameOf(result));
  Object().Find("ResultTitleText")->Get<Text>()->SetText(ToLocales(IsPet() ? "PetUi_021" : "PolyUi_021"));
  _Effect_OpenDoor->SetActive(false);
  _Effect_EndCompose->SetActive(false);
  for (SceneObject* rank : _Effect_EndRankComposes->Children()) rank->SetActive(false);
  _Effect_StartReady->SetActive(true);
  SoundManager::PlayUISound("sfx_gacha_start", "sfx_gacha_start");
  RestartRoutine(_Shake, StartShakeSuccessObj());
  _ResultBtn->Object().SetActive(false);
  _EffectSkipBtn->Object().SetActive(false);
  _EffectStartBtn->Object().SetActive(true);
  _ComposeSetOkEffect->SetActive(false);
  if (!IsPet()) {
    _Effect_ComposeBtn_Front->SetActive(false);
    _Effect_ComposeBtn_Back->SetActive(false);
    OffComposeBackEffect();
  }
  _SuccessObj->SetActive(true);
  _ComposeSlotMachine->Initstallize();
  if (const auto circle = _Circle->Peek<TweenEffectPlayer>()) circle->PlayTweens();
  // Released last: until then OnClick_EffectStartBtn and OnClick_ComposeBtn both refuse.
  _sendServerReq = false;
}

// Half a second after the panel opens, it shakes once.
Routine CollectionFrame::StartShakeSuccessObj() {
  co_await Seconds(0.5);
  if (const auto shake = Object().Find("SuccessPanel")->Peek<TweenAnimation>()) {
    shake->Rewind();
    shake->Restart();
  }
}

void CollectionFrame::OffThunderboltEffect() {
  for (SceneObject* bolt : _Effect_Thunderbolts->Children()) bolt->SetActive(false);
}

// Blue is the second bolt of the layout; red the third for the forms, the fifth for the pets.
void CollectionFrame::OnThunderboltEffect(int32_t kind) {
  // Any other kind gives -1 and lights nothing; the range check also covers a layout with fewer
  // bolts.
  const int entry = kind == 1 ? 1 : kind == 2 ? (IsPet() ? 4 : 2) : -1;
  if (entry >= 0 && entry < _Effect_Thunderbolts->ChildCount()) _Effect_Thunderbolts->Child(entry).SetActive(true);
}

void CollectionFrame::OnClick_EffectStartBtn() {
  if (_sendServerReq) return;
  CloseResultData();
  // The blocker stays up until ComposeStartEffect has started the reel.
  OnBlockScreen(true);
  _EffectSkipBtn->Object().SetActive(true);
  _EffectStartBtn->Object().SetActive(false);
  StartRoutine(ComposeStartEffect());
  // A result without a grade gets no bolt.
  if (GradeOf(_GetResultIndex) >= 0) RestartRoutine(_Thunderbolt, ThunderboltEffectPlay());
}

Routine CollectionFrame::ComposeStartEffect() {
  _Effect_OpenDoor->SetActive(true);
  co_await Seconds(1);
  _Effect_StartReady->SetActive(false);
  _Effect_SlotMachineBg->SetActive(true);
  _SlotMachineBg->SetActive(true);
  _Effect_SlotMachineActive->SetActive(true);
  // Entries that stand for no form (pet) go first, so that the reel holds its 15 and stops on the result.
  std::erase_if(_ResultGachas, [this](const auto& entry) { return entry.second <= 0 || GradeOf(entry.second) < 0; });
  if (!_ResultGachas.empty()) {
    // Changes _ResultGachas in place, and MakeSlotMachine then reads the adjusted list.
    ReComposeGachaTable(_ResultGachas, _GetResultIndex, [] { return static_cast<double>(Random().Value()); });
    MakeSlotMachine();
  }
  OnBlockScreen(false);
}

void CollectionFrame::ReComposeGachaTable(std::vector<std::pair<uint32_t, int32_t>>& entries, int32_t pickIndex,
                                          const std::function<double()>& chance) {
  // The upper bound matters when `chance` returns exactly 1: with 20 entries that gives 20, which
  // is cut to 19. The list must not be empty, or the size less one would wrap.
  const auto position = [&] {
    return std::min(static_cast<size_t>(chance() * static_cast<double>(entries.size())), entries.size() - 1);
  };
  for (int draws = 0; entries.size() > kReelLength && draws < kMostDraws; ++draws) {
    const size_t at = position();
    // The result is kept so that the reel can stop on it. A draw that lands on a kept entry still
    // uses up one of the tries.
    if (entries[at].second != 0 && entries[at].second != pickIndex)
      entries.erase(entries.begin() + static_cast<long>(at));
  }
  while (!entries.empty() && entries.size() < kReelLength) entries.push_back(entries[position()]);
}

int32_t CollectionFrame::SwapPosition(const std::vector<int32_t>& reelUnits, int32_t result) {
  // The search starts at 1, so a later copy is preferred to the first place: {5, 8, 5} with result
  // 5 gives 2, and {5, 8, 3} gives 0. A result that is absent gives 0 too.
  for (size_t at = 1; at < reelUnits.size(); ++at) {
    if (reelUnits[at] == result) return static_cast<int32_t>(at);
  }
  return 0;
}

// The swap counts what the reel shows.
void CollectionFrame::MakeSlotMachine() {
  std::vector<int32_t> units;
  for (const auto& [item, unit] : _ResultGachas) {
    if (unit > 0 && GradeOf(unit) >= 0) units.push_back(unit);
  }
  _ComposeSlotMachine->_SlotMachineType = IsPet() ? SlotMachineType::PET : SlotMachineType::POLY;
  _ComposeSlotMachine->StartSlotMachine(units, SwapPosition(units, _GetResultIndex));
}

Routine CollectionFrame::ThunderboltEffectPlay() {
  // Starts on the same click as the door, which takes one second, so the bolt falls about a second
  // into the reel's run.
  co_await Seconds(2);
  OnThunderboltEffect(ThunderOf(GradeOf(_GetResultIndex)));
}

// Not while the door opens: the reel it would stop has yet to start. The blocker keeps a finger off it; this keeps the
// back key off too.
void CollectionFrame::OnClick_EffectSkipBtn() {
  if (_BlockScreenObj->ActiveSelf()) return;
  CloseResultData();
  _ComposeSlotMachine->SkipSlotMachine();
  _EffectSkipBtn->Object().SetActive(false);
  _ResultBtn->Object().SetActive(true);
}

void CollectionFrame::ComposeSlotMachineFinish() {
  _EffectSkipBtn->Object().SetActive(false);
  _ResultBtn->Object().SetActive(true);
  // Without this a bolt still waiting for its two seconds could light after the reel has stopped.
  _Thunderbolt.Stop();
  _Effect_SlotMachineActive->SetActive(false);
  RestartRoutine(_ComposeEnd, ComposeEndEffect());
}

Routine CollectionFrame::ComposeEndEffect() {
  SoundManager::PlayUISound("sfx_gacha_result", "sfx_gacha_result");
  _Effect_EndCompose->SetActive(true);
  _Effect_SlotMachineBg->SetActive(false);
  co_await Seconds(1);
  const int32_t grade = GradeOf(_GetResultIndex);
  // Grades count from 1 and the layout's children from 0; a grade outside the layout shows no rank
  // effect.
  if (grade >= 1 && grade <= _Effect_EndRankComposes->ChildCount()) {
    _Effect_EndRankComposes->Child(grade - 1).SetActive(true);
  }
  ReelFinish(_GetResultIndex);
  // The title and name wait for this effect to end. CloseResultData stops the routine, so they do
  // not appear once the player has moved on.
  co_await ReelResultEffect(_GetResultIndex);
  _ResultTitle->SetActive(true);
  _ResultName->Object().SetActive(true);
}

void CollectionFrame::CloseResultData() {
  _ComposeEnd.Stop();
  _ResultTitle->SetActive(false);
  _ResultName->Object().SetActive(false);
}

void CollectionFrame::OnClick_ResultBtn() {
  CloseResultData();
  // The slots must be empty before the check, which then resets the recipe, the price and the
  // button for the next fusion.
  ClearCompose();
  CheckComposeBtn();
  _SuccessObj->SetActive(false);
}

}  // namespace farland
