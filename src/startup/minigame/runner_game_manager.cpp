/*
 * Runs the states of the runner game, counts score and reward, and works out how far the scenery
 * moves. OnFrame drives it: during a run it adds to the score, and otherwise a tap goes to OnTap,
 * which starts a run or, once the patch has ended, leaves the game. SetState makes the changes
 * that go with a new state, while ExitGame sets the state directly. The components of the course
 * read the state through IsPlaying and report a hit through GameOver.
 */
#include "startup/minigame/runner_game_manager.h"

#include <algorithm>

#include "data/state/runner_reward.h"
#include "data/tables/locale_text.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/text.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "startup/minigame/runner_course.h"

namespace farland {
namespace {

constexpr int kMostShownReward = 50000;
constexpr int kPointsPerStep = 100;
// Longer than the score takes to leave a multiple of a hundred.
constexpr double kRewardLockSeconds = 2.5;
constexpr int kFrameRate = 300;

}  // namespace

FARLAND_COMPONENT(RunnerGameManager);

int RunnerGameManager::RewardFor(int bankedScore) {
  // The division drops the remainder first: 250 points give 2 * 1000 = 2000. From 5000 points on
  // the result stays at 50000.
  return std::min(bankedScore / kPointsPerStep * 1000, kMostShownReward);
}

bool RunnerGameManager::WasTapped() {
  return Input::WasReleased(Key{' '}) || std::ranges::count(Input::Touches(), TouchPhase::Began, &Touch::phase) > 0;
}

void RunnerGameManager::Configure(LayoutReader& reader) {
  reader.Read("speed", speed);
  reader.Read("maxSpeed", maxSpeed);
  reader.Read("smoothTime", smoothTime);
  reader.Read("pointsPerSecond", score_multiply);
  for (const auto& [name, clip] : {std::pair{"jumpSound", &snd_jump}, {"dieSound", &snd_die}, {"music", &bgm}}) {
    if (const auto key = reader.Get(name)) *clip = Resources::Load<AudioClip>(*key);
  }
}

void RunnerGameManager::OnCreate() {
  // An object that did not become the instance stops here. Its firstFrameRate stays -1, which
  // makes RestoreFrameRate leave the device alone.
  if (Singleton::OnCreate(); !IsInstance()) return;
  firstFrameRate = Device::Facts().TargetFrameRate;
  MiniGame_CurrentRewardTitle->SetText(ToLocales("MiniGame_CurrentRewardTitle") + ":");
  MiniGame_CurrentReward->SetText(std::to_string(GetReward()));
  ShowScore();
  SetState(EState::GameReady);
}

void RunnerGameManager::RestoreFrameRate() const {
  if (firstFrameRate != -1) Device::Facts().TargetFrameRate = firstFrameRate;
}

void RunnerGameManager::OnFrame() {
  // After the exit each frame only puts the old rate back; in every other state the next line sets
  // the game's own.
  if (state == EState::ExitGame) return RestoreFrameRate();
  Device::Facts().TargetFrameRate = kFrameRate;
  if (state == EState::GamePlaying) {
    AddScore();
  } else if (WasTapped()) {
    OnTap();
  }
}

void RunnerGameManager::AddScore() {
  score += score_multiply * Clock::Delta();
  // At 10 points a second the whole number stays at 100 for a tenth of a second, which is many
  // frames, and the lock lets only the first of them pay. The next hundred must take longer than
  // the lock, so pointsPerSecond has to stay below 40.
  if (Score() != 0 && Score() % kPointsPerStep == 0 && Clock::Now() >= _NextRewardTime) {
    RunnerReward::AddCachedReward(100);
    stackScore += kPointsPerStep;
    _NextRewardTime = Clock::Now() + kRewardLockSeconds;
  }
  ShowScore();
}

void RunnerGameManager::OnTap() {
  // Comes before the other checks: once the patch has ended, any tap outside a run leaves the
  // game.
  if (isPatchEnd) {
    StopBGM();
    return ExitGame();
  }
  if (state == EState::GameReady && !IsPatchJoin) return;
  // A tap after a lost run starts the next one directly, without passing through GameReady as the
  // retry button does.
  if (state == EState::GameEnd) ResetCourse();
  // Only the score starts again; stackScore is kept, so the reward adds up over several runs.
  score = 0;
  ShowScore();
  SetState(EState::GamePlaying);
}

void RunnerGameManager::ResetCourse() {
  retryPopup->SetActive(false);
  obstacleCreator->DespawnAll();
  charController->DropIn();
}

void RunnerGameManager::OnClick_Retry() {
  ResetCourse();
  SetState(EState::GameReady);
}

// The state is written last, so the handlers called here still see the old one. Nothing compares
// the two: setting the same state again repeats its effects.
void RunnerGameManager::SetState(EState next) {
  if (next == EState::GameEnd) OnGameOver();
  if (next == EState::GamePlaying) startText->SetActive(false);
  if (next == EState::GameReady) OnGameReady();
  state = next;
}

void RunnerGameManager::SetPatchEnd(bool ended) {
  isPatchEnd = ended;
  if (!ended) return;
  startText->SetKey("Minigame_PatchEnd_GameStart");
  // These two groups are optional controls and are tested before use; startText has to exist.
  if (btnGroup_patch_proccess) btnGroup_patch_proccess->SetActive(false);
  if (btnGroup_patch_end) btnGroup_patch_end->SetActive(true);
}

void RunnerGameManager::OnGameReady() {
  startText->SetKey("Minigame_GameStart");
  startText->SetActive(true);
}

void RunnerGameManager::OnGameOver() {
  MiniGame_MaxReward->SetText(ToLocales("MiniGame_MaxReward", kMostShownReward));
  MiniGame_CurrentReward->SetText(std::to_string(GetReward()));
  retryPopup->SetActive(true);
  startText->SetKey(isPatchEnd ? "Minigame_PatchEnd_GameStart" : "Minigame_Restart");
  startText->SetActive(true);
}

void RunnerGameManager::ShowScore() {
  scoreText->SetText(ToLocales("MiniGame_Score", FormatText("{0:0}", score)));
  MiniGame_CurrentReward_New->SetText(std::to_string(GetReward()));
}

// At a speed of 3 and a frame of 0.02 seconds this is 0.06.
float RunnerGameManager::calcSpeed() const { return std::min(speed * Clock::Delta(), maxSpeed); }

float RunnerGameManager::GroundWidth() const { return groundRatotor->groundXScale; }

// A critically damped spring towards a goal that stays ahead of it.
Vec3 RunnerGameManager::GetNextPosition(Vec3 position, float addtionalSpeed) {
  // The goal lies `lead` to the left of the position, so x falls. With velocity 0, smoothTime 0.3,
  // a lead of 0.06 and a frame of 0.02 seconds, pull is 0.008, decay about 0.875 and x changes by
  // about -0.0005. Each call also updates the shared velocity, so the number of calls in a frame
  // matters.
  const float lead = calcSpeed() * addtionalSpeed;
  // The lower bound keeps a smoothTime of 0 from dividing by zero.
  const float omega = 2 / std::max(smoothTime, 0.0001f);
  const float decay = std::exp(-omega * Clock::Delta());
  const float pull = (velocity + omega * lead) * Clock::Delta();
  velocity = (velocity - omega * pull) * decay;
  position.x += (lead + pull) * decay - lead;
  return position;
}

void RunnerGameManager::PlayBGM() {
  // Runs from OnEnable, where a layout without the source or the music simply stays silent.
  if (!audioSource || !bgm) return;
  audioSource->Clip = bgm;
  // The source lies below this object, and so starts to run just after it.
  After(this, 0, [this] { audioSource->Play(); });
}

void RunnerGameManager::StopBGM() {
  if (audioSource) audioSource->Stop();
}

void RunnerGameManager::PlayOnce(const Clip& clip) {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

}  // namespace farland
