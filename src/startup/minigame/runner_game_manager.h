#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"
#include "support/numeric.h"

namespace farland {

class AudioSource;
class RunnerCharacterController;
class RunnerGroundRotator;
class RunnerObstacleCreator;

// The runner game of the patch screen: its state, score, texts and sound. Every hundred points earn a reward, which
// waits on the device until the field claims it (RunnerReward).
class RunnerGameManager : public SingletonClassWithoutDontDestroy<RunnerGameManager> {
 public:
  enum class EState { GameReady, GamePlaying, GameEnd, ExitGame };

  // Whether there is a game, and a run in it.
  static bool IsPlaying() { return InstanceExists() && Instance()->state == EState::GamePlaying; }
  // Space, or a new touch anywhere.
  static bool WasTapped();

  EState State() const { return state; }
  void SetState(EState next);
  bool IsPatchEnd() const { return isPatchEnd; }
  void SetPatchEnd(bool ended);
  int Score() const { return TruncateToInt(score); }
  int GetReward() const { return RewardFor(stackScore); }
  int GetNextReward() const { return RewardFor(stackScore + 100); }

  // How far ahead of everything that scrolls its goal lies in this frame.
  float calcSpeed() const;
  // One step of the scrolling.
  Vec3 GetNextPosition(Vec3 position, float addtionalSpeed);
  // The width of one piece of the ground.
  float GroundWidth() const;

  void GameOver() { SetState(EState::GameEnd); }
  void ExitGame() { state = EState::ExitGame; }
  void OnClick_Retry();
  void OnClick_PatchEnd() { ExitGame(); }

  void PlayBGM();
  void StopBGM();
  void PlayJumpSound() { PlayOnce(snd_jump); }
  void PlayDieSound() { PlayOnce(snd_die); }

  void Configure(LayoutReader& reader) override;

  // The download has started. No run starts before.
  bool IsPatchJoin = false;

 private:
  using Clip = std::shared_ptr<const AudioClip>;

  static int RewardFor(int bankedScore);

  void OnCreate() override;
  void OnEnable() override { PlayBGM(); }
  void OnDisable() override { RestoreFrameRate(); }
  void OnFrame() override;

  void AddScore();
  void OnTap();
  void ResetCourse();
  void OnGameReady();
  void OnGameOver();
  void ShowScore();
  void RestoreFrameRate() const;
  void PlayOnce(const Clip& clip);

  Control<RunnerGroundRotator> groundRatotor{this, "Ground"};
  Control<RunnerCharacterController> charController{this, "Runner"};
  Control<RunnerObstacleCreator> obstacleCreator{this, "Spawner"};
  Control<Text> scoreText{this, "Score"};
  Control<Text> startText{this, "StartText"};
  Control<Text> MiniGame_CurrentRewardTitle{this, "CurrentRewardTitle"};
  Control<Text> MiniGame_CurrentReward_New{this, "CurrentRewardNew"};
  Control<Text> MiniGame_CurrentReward{this, "CurrentReward"};
  Control<Text> MiniGame_MaxReward{this, "MaxReward"};
  Control<SceneObject> retryPopup{this, "RetryPopup"};
  Control<SceneObject> btnGroup_patch_proccess{this, "PatchRunningButtons", kOptional};
  Control<SceneObject> btnGroup_patch_end{this, "PatchEndButtons", kOptional};
  Control<AudioSource> audioSource{this, "RunnerSound", kOptional};
  Clip snd_jump;
  Clip snd_die;
  Clip bgm;

  EState state = EState::GameReady;
  bool isPatchEnd = false;
  float smoothTime = 0.3f;
  float speed = 3;
  float maxSpeed = 99999;
  float velocity = 0;  // shared by all that scrolls
  float score = 0;
  float score_multiply = 10;
  int stackScore = 0;
  double _NextRewardTime = 0;
  int firstFrameRate = -1;
};

}  // namespace farland
