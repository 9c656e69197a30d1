/*
 * Plays one summon card, from the closed card through the spin to the named result. A click goes
 * to the presenter, while StartSlotMachine either runs CardSpin or, with skip, lays out the result
 * at once. Both ways lead to the Finish status, whose listener calls OnFinish and through it
 * EndProcess. The first entry of originalItemArray is the result that the thunder, the grade line
 * and the text are taken from.
 */
#include "ui/features/cash_shop/view/slot_machine_ex.h"

#include "data/tables/groups/pet_table.h"
#include "data/tables/groups/poly_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/layout.h"
#include "rules/item_texts.h"
#include "ui/features/cash_shop/view/slot_machine_system.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

constexpr double kBreakSeconds = 0.2;
constexpr double kThunderSeconds = 2;
constexpr double kGradeLineSeconds = 1;
// Taken off once per frame, so a fade from full alpha lasts about 100 frames and its time depends
// on the frame rate.
constexpr float kFadeStep = 0.01f;
constexpr Color kShown{1, 1, 1, 1};
constexpr Color kTurned{0, 0, 0, 0};

}  // namespace

FARLAND_COMPONENT(SlotMachineEx);

// The card's end listens for Finish, also when it is itself the cause: a skipped card ends twice.
void SlotMachineEx::OnCreate() {
  reel.OnStatusChange([this](ReelStatus status) {
    if (status == ReelStatus::Finish) OnFinish();
  });
}

std::array<Ref<BundleObject>, 6> SlotMachineEx::Effect_GradeLineArray() const {
  // The order matters: SkipEffect picks the line for a grade by its position here.
  return {Effect_GradeLine00, Effect_GradeLine01, Effect_GradeLine02,
          Effect_GradeLine03, Effect_GradeLine04, Effect_GradeLine05};
}

// One list serves both OnEnable and OnDisable, so the effects loaded are the same ones that are
// unloaded. An effect added to the card belongs here too.
std::vector<Ref<BundleObject>> SlotMachineEx::Effects() const {
  std::vector<Ref<BundleObject>> all{Effect_StartBefore_CardBreak,   Effect_Book_Slot_LineBg, Effect_Book_slot_line,
                                     Effect_book_all_open_card_idle, Effect_ThunderBoltBlue,  Effect_ThunderBoltRed};
  for (const Ref<BundleObject>& line : Effect_GradeLineArray()) all.push_back(line);
  all.push_back(Effect_Selected);
  return all;
}

void SlotMachineEx::OnClick_CardBtn() {
  if (const auto presenter = SlotMachineSystem::Instance()) presenter->StartSlotMachine(*this);
}

void SlotMachineEx::OnEnable() { BundleAttributeLoader::StaticLoad(Effects()); }

void SlotMachineEx::OnDisable() {
  thunderRoutine.Stop();
  skipRoutine.Stop();
  BundleAttributeLoader::StaticUnload(Effects());
}

void SlotMachineEx::Initstallize() {
  CardImage->SetColor(kShown);
  Effect_book_all_open_card_idle->SetActive(true);
  HideAndStopThunder();
  Effect_Book_Slot_LineBg->SetActive(false);
  Effect_Book_slot_line->SetActive(false);
  for (const Ref<BundleObject>& line : Effect_GradeLineArray()) line->SetActive(false);
  Effect_Selected->SetActive(false);
  ResultText->SetActive(false);
  slotFrame->SetActive(false);
  // Stops a card still waiting in CardSpin, which would otherwise add its items to the cleared
  // strip.
  _SpinRoutine.Stop();
  Clear();
  reel.Reset();
  _Strip->SetLocalPosition(Vec3(0));
  OffMask();
}

void SlotMachineEx::StartSlotMachine(const std::vector<int32_t>& items, bool skip) {
  if (skip) {
    // An instant result needs a card that is Ready, so one that has already finished must go
    // through Initstallize first.
    if (!reel.IsReady()) return;
    reel.actionType = ReelStop::TikTok;
    Initstallize();
    // No spin is created here. The status passes through Running only so that listeners hear a
    // start before the Finish.
    reel.SetStatus(ReelStatus::Running);
    originalItemArray = items;
    OnMask();
    Effect_StartBefore_CardBreak->SetActive(false);
    AddItems(items);
    EndProcess();
    reel.SetStatus(ReelStatus::Finish);
    return;
  }
  // CardSpin sets Running before its first wait, so another start during the card break is ignored
  // too.
  if (reel.IsRunning()) return;
  runningSkipAble = false;
  _SpinRoutine = StartRoutine(CardSpin(items));
}

Routine SlotMachineEx::CardSpin(std::vector<int32_t> items) {
  Initstallize();
  CardImage->SetColor(kTurned);
  Effect_book_all_open_card_idle->SetActive(false);
  runningSkipAble = false;
  reel.actionType = ReelStop::TikTok;
  originalItemArray = items;
  OnMask();
  reel.SetStatus(ReelStatus::Running);
  Effect_StartBefore_CardBreak->SetActive(true);
  co_await Seconds(kBreakSeconds);
  AddItems(items);
  // Stays false during the break, while the strip has no items yet to show as a result.
  runningSkipAble = true;
  RestartRoutine(thunderRoutine, ThunderEffect());
  slotFrame->SetActive(true);
  // The status is already Running, so this starts the motion without telling the listeners a
  // second time.
  reel.SlotMachineStart();
  Place();
}

Routine SlotMachineEx::ThunderEffect() {
  co_await Seconds(kThunderSeconds);
  New_ShowThunder();
}

int32_t SlotMachineEx::GetGrade(uint32_t idx) { return SlotMachineSystem::GetGrade(idx); }

// An empty list gives grade 0, which brings neither thunder nor a grade line.
int32_t SlotMachineEx::ResultGrade() const {
  return originalItemArray.empty() ? 0 : GetGrade(static_cast<uint32_t>(originalItemArray.front()));
}

void SlotMachineEx::New_ShowThunder() {
  // Grade 3 shows the blue bolt, 4 and above the red one, and lower grades none.
  const int32_t grade = ResultGrade();
  if (grade == 3) Effect_ThunderBoltBlue->SetActive(true);
  if (grade > 3) Effect_ThunderBoltRed->SetActive(true);
}

void SlotMachineEx::ShowThunder() {
  const EThunderType thunder = SlotMachineSystem::GetThunderbolt(ResultGrade());
  if (thunder == EThunderType::Red) Effect_ThunderBoltRed->SetActive(true);
  if (thunder == EThunderType::Blue) Effect_ThunderBoltBlue->SetActive(true);
}

void SlotMachineEx::HideAndStopThunder() {
  thunderRoutine.Stop();
  Effect_ThunderBoltBlue->SetActive(false);
  Effect_ThunderBoltRed->SetActive(false);
}

// Has to bear being run twice for one card, first directly and then through OnFinish. It sets
// fixed states and puts the reel in its final place from whatever point the spin had reached.
void SlotMachineEx::EndProcess() {
  Effect_book_all_open_card_idle->SetActive(false);
  HideAndStopThunder();
  slotFrame->SetActive(true);
  Effect_StartBefore_CardBreak->SetActive(false);
  Effect_Book_Slot_LineBg->SetActive(false);
  Effect_Book_slot_line->SetActive(false);
  // A card ended during its break must not wake up afterwards and start the reel.
  _SpinRoutine.Stop();
  StartRoutine(SkipFadeOut());
  skipRoutine = StartRoutine(SkipEffect());
  reel.PlaceResult();
  Place();
  Effect_Selected->SetActive(true);
}

void SlotMachineEx::SkipProcess() {
  EndProcess();
  // Leads to OnFinish through the listener. If the status is Finish already, no listener runs and
  // only the direct EndProcess takes effect.
  reel.SetStatus(ReelStatus::Finish);
}

void SlotMachineEx::OnFinish() {
  EndProcess();
  SoundManager::PlayUISound("sfx_gacha_result", "sfx_gacha_result");
  // The card image is made transparent here as well, because the instant path never goes through
  // CardSpin, where a spinning card loses it.
  CardImage->SetColor(kTurned);
  if (!originalItemArray.empty()) {
    const auto index = static_cast<uint32_t>(originalItemArray.front());
    // The index alone decides which table the name comes from.
    const SummonKind kind = SlotMachineSystem::CheckMode(index);
    if (kind == SummonKind::POLY) ResultText->SetText(Helpers::GetPolyName(TableManager::GetPoly(index)));
    if (kind == SummonKind::PET) ResultText->SetText(Helpers::GetPetName(TableManager::GetPet(index)));
  }
  ResultText->SetActive(true);
}

// Two ends that run together fade twice as fast.
Routine SlotMachineEx::SkipFadeOut() {
  SkipFadeOutImg->SetColor(kShown);
  while (SkipFadeOutImg->GetColor().a > 0) {
    SkipFadeOutImg->SetColor(SkipFadeOutImg->GetColor().WithAlpha(SkipFadeOutImg->GetColor().a - kFadeStep));
    co_await NextFrame();
  }
}

Routine SlotMachineEx::SkipEffect() {
  co_await Seconds(kGradeLineSeconds);
  const int32_t grade = ResultGrade();
  // Grades 1 to 6 map to positions 0 to 5, so grade 3 lights Effect_GradeLine02. The check keeps
  // grade 0 and higher grades from reading outside the array.
  if (grade >= 1 && grade <= 6) Effect_GradeLineArray()[static_cast<size_t>(grade - 1)]->SetActive(true);
}

}  // namespace farland
