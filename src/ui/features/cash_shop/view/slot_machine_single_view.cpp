// The single summon: a closed book that opens onto one reel, which spins and stops on the result.

#include <fmt/format.h>

#include "assets/vessa_addressable_manager.h"
#include "engine/canvas/widgets.h"
#include "foundation/facts.h"
#include "platform/back_button_manager.h"
#include "rules/object_chores.h"
#include "ui/features/cash_shop/view/slot_machine_single.h"
#include "ui/features/cash_shop/view/slot_machine_system.h"
#include "ui/framework/display_widgets.h"
#include "ui/framework/tutorial_event.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// How long after opening a press cannot yet start the reel.
constexpr double kReadySeconds = 1.25;
constexpr double kDoorSeconds = 1.1;
constexpr double kPageSeconds = 0.1;
// Counted from the start of the reel, not from the press that opens the book.
constexpr double kThunderSeconds = 2;
constexpr double kTitleSeconds = 1;

struct SingleEffect {
  std::string asset;
  Vec3 scale;
};

// In the order of the instances: impact, book, closed book, opening door, the line's backdrop, the line, seven rank
// lines and seven thunderbolts. A zero scale keeps the asset's own.
std::vector<SingleEffect> SingleEffects() {
  std::vector<SingleEffect> effects{{"effect_select_impect_01", {1, 1, 1}},  {"effect_book_bg", {1, 1, 1}},
                                    {"effect_book_scene_0", {1, 1, 1}},      {"effect_book_scene_1", {1, 1, 1}},
                                    {"effect_book_slot line_bg", {1, 1, 1}}, {"effect_book_slot line", {1, 1, 1}}};
  for (int i = 0; i <= 6; ++i) effects.push_back({fmt::format("effect_select_line_{:02}", i), Vec3(0)});
  for (int i = 0; i <= 6; ++i) effects.push_back({fmt::format("effect_book_thunderbolt_{:02}", i), {1, 1, 1}});
  return effects;
}

// An instance slot is empty until its effect is stored and again after ReleaseEffects, so the
// impact is switched through this null check.
void ShowIf(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

bool SlotMachineSystem::SingleShown() const { return singleView->ActiveSelf(); }

void SlotMachineSystem::LoadSingleMachineResource() {
  const std::vector<SingleEffect> effects = SingleEffects();
  std::vector<SceneObject*> anchors{_EffectImpact.Get(),          _Effect_SlotMachineBg.Get(),
                                    _EffectNoOpen.Get(),          _EffectOpenDoor.Get(),
                                    _Effect_SlotMachineBg2.Get(), _Effect_SlotMachineActive.Get()};
  // The thunderbolt anchors follow directly after the ranks, so the layout must hold seven ranks;
  // with fewer, the thunderbolts would be paired with rank line assets.
  for (const auto& rank : _EffectRanks) anchors.push_back(rank.Get());
  for (const auto& thunder : _Effect_Thunderbolts) anchors.push_back(thunder.Get());
  for (size_t i = 0; i < effects.size() && i < anchors.size() && i < _EffectInstances.size(); ++i) {
    if (!anchors[i]) continue;
    Helpers::CreateEffect(effects[i].asset, *anchors[i], _EffectInstances[i], Vec3(0), effects[i].scale,
                          [this, i](Ref<SceneObject> effect) {
                            // The instance is stored under its effect's number, which is how slot
                            // 0 comes to be the impact that the other methods show and hide. A
                            // null result leaves the slot as it was.
                            if (effect) _EffectInstances[i] = effect;
                          });
  }
}

void SlotMachineSystem::ReleaseEffects() {
  for (Ref<SceneObject>& effect : _EffectInstances) {
    if (effect) VessaAddressableManager::ReleaseInstance(effect, true);
    // Cleared so that a later ShowIf or release does not touch an instance already given back.
    effect = nullptr;
  }
}

// Sets the closed book and leaves the reel empty and hidden. The result is only remembered in
// itemResult here; IEStartSingle puts it on the strip after a press. The collection gains its
// copies now, before the reel has shown anything.
void SlotMachineSystem::OpenSingle(int32_t resultIndex, uint32_t gachaIndex, int32_t copies) {
  LoadSingleMachineResource();
  slotMachineSingle->Initstallize();
  // SKIP_WAIT holds back a skip and READY_WAIT a start.
  SKIP_WAIT = READY_WAIT = true;
  RestartRoutine(_ReadyWait, IEReady_Wait());
  ShowIf(_EffectInstances[0], false);
  SoundManager::PlayUISound("sfx_gacha_start", "sfx_gacha_start");
  singleView->SetActive(true);
  HoldBackKey();
  _Effect_SlotMachineBg->SetActive(true);
  _EffectNoOpen->SetActive(true);
  _EffectOpenDoor->SetActive(false);
  _ResultBtn->SetActive(true);
  _ResultPolyTitle->SetActive(false);
  _ResultPolyTitleBg->SetActive(false);
  sgItemText->SetActive(false);
  slotMachineSingle->SetActive(false);
  slotMachineBorder->SetActive(false);
  PlayCircle();
  itemResult = static_cast<uint32_t>(resultIndex);
  sgGachaIdx = gachaIndex;
  SGAddDataInContainer(resultIndex, copies);
}

Routine SlotMachineSystem::IEReady_Wait() {
  READY_WAIT = true;
  co_await Seconds(kReadySeconds);
  READY_WAIT = false;
  // A press during the wait has already raised WAIT_SLOT in EndInit although StartSingle refused
  // it. Lowering it here lets the next press start the reel.
  WAIT_SLOT = false;
}

void SlotMachineSystem::PlayCircle() {
  if (const auto tweens = Circle->Get<TweenEffectPlayer>()) tweens->PlayTweens();
}

// Start, skip or close, by the reel's state.
void SlotMachineSystem::EndInit() {
  SlotMachineSingle& reel = *slotMachineSingle;
  // A skip stops the pending thunderbolt first, or it would light up over the result. SkipProcess
  // then sets Finish, the status that OnSingleFinished waits for, and the return leaves closing to
  // another press.
  if (reel.IsRunning() && !SKIP_WAIT) {
    ThunderboltEffectIEnumator.Stop();
    OffThunderboltEffect();
    reel.SkipProcess();
    return;
  }
  // The reel stays Ready while the door opens, so WAIT_SLOT keeps further presses from beginning
  // the opening again.
  if (reel.IsReady() && !WAIT_SLOT) {
    WAIT_SLOT = true;
    StartSingle();
    return;
  }
  if (!reel.IsFinish()) return;
  _Effect_SlotMachineActive->SetActive(false);
  ThunderboltEffectIEnumator.Stop();
  ShowIf(_EffectInstances[0], false);
  _Effect_SlotMachineBg2->SetActive(false);
  OffThunderboltEffect();
  for (SceneObject* object : {&sgItemText->Object(), _Effect_SlotMachineBg.Get(), _EffectOpenDoor.Get(),
                              _EffectNoOpen.Get(), &slotMachineSingle->Object(), slotMachineBorder.Get(),
                              _ResultBtn.Get(), singleView.Get(), _ResultPolyTitle.Get(), _ResultPolyTitleBg.Get()}) {
    object->SetActive(false);
  }
  BackButtonManager::Instance()->Remove(this);
  WAIT_SLOT = false;
  // A close within a second of the finish comes before FinishProccess has shown the rank and
  // title. Without this stop it would switch them on after the show was closed.
  fpc.Stop();
  for (const auto& rank : _EffectRanks) rank->SetActive(false);
  Publish(TutorialEvent{TutorialType::CASHSHOPBUYEND});
  ReleaseEffects();
}

void SlotMachineSystem::StartSingle() {
  if (!READY_WAIT) RestartRoutine(_StartSingle, IEStartSingle());
}

// The reel starts about 1.2 seconds after the press: 1.1 for the door and 0.1 for the page. The
// closed book stays on beneath the door until the first wait is over.
Routine SlotMachineSystem::IEStartSingle() {
  SKIP_WAIT = true;
  _EffectOpenDoor->SetActive(true);
  co_await Seconds(kDoorSeconds);
  _EffectNoOpen->SetActive(false);
  co_await Seconds(kPageSeconds);
  _Effect_SlotMachineBg->SetActive(false);
  _EffectNoOpen->SetActive(false);
  slotMachineSingle->SetActive(true);
  slotMachineBorder->SetActive(true);
  slotMachineSingle->StartSlotMachine(SG_MakeFake(itemResult));
  _Effect_SlotMachineActive->SetActive(true);
  _Effect_SlotMachineBg2->SetActive(true);
  RestartRoutine(ThunderboltEffectIEnumator, ThunderboltEffectPlay());
  // SKIP_WAIT stays raised until the reel has left Ready, and until then EndInit takes no skip.
  co_await Until([this] { return !slotMachineSingle->IsReady(); });
  SKIP_WAIT = false;
}

Routine SlotMachineSystem::ThunderboltEffectPlay() {
  co_await Seconds(kThunderSeconds);
  OnThunderboltEffect(itemResult);
}

// Grade 3 lights thunderbolt 1, grade 4 and above light thunderbolt 2, and lower grades light
// none. The count checks let a layout with fewer thunderbolts pass.
void SlotMachineSystem::OnThunderboltEffect(uint32_t idx) {
  const SummonKind kind = CheckMode(idx);
  if (kind != SummonKind::POLY && kind != SummonKind::PET) return;
  const int32_t grade = GetGrade(idx);
  if (grade == 3 && _Effect_Thunderbolts.Count() > 1) _Effect_Thunderbolts[1]->SetActive(true);
  if (grade >= 4 && _Effect_Thunderbolts.Count() > 2) _Effect_Thunderbolts[2]->SetActive(true);
}

void SlotMachineSystem::OffThunderboltEffect() {
  for (const auto& thunder : _Effect_Thunderbolts) thunder->SetActive(false);
}

// Runs from the status listener added in OnStart, so a reel that stops by itself and one that is
// skipped end the same way.
void SlotMachineSystem::OnSingleFinished() {
  sgItemText->SetActive(true);
  sgItemText->SetText(GetItemText());
  OffThunderboltEffect();
  _Effect_SlotMachineActive->SetActive(false);
  _Effect_SlotMachineBg2->SetActive(false);
  // OpenSingle hid the instance itself, so switching on its anchor would not be enough.
  ShowIf(_EffectInstances[0], true);
  _EffectImpact->SetActive(true);
  SoundManager::PlayUISound("sfx_gacha_result", "sfx_gacha_result");
  RestartRoutine(fpc, FinishProccess());
}

Routine SlotMachineSystem::FinishProccess() {
  co_await Seconds(kTitleSeconds);
  const int32_t grade = GetGrade(itemResult);
  // Grades count from 1 and the ranks from 0, so grade 4 lights _EffectRanks[3]. An item has grade
  // 0 here and gets the title without a rank line.
  if (grade >= 1 && grade <= _EffectRanks.Count()) _EffectRanks[grade - 1]->SetActive(true);
  _ResultPolyTitleBg->SetActive(true);
  _ResultPolyTitle->SetActive(true);
}

}  // namespace farland
