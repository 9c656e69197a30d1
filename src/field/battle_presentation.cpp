/*
 * Steers the follow camera, the map's post-processing profile and the background music.
 * FollowMyUnit looks up the camera that the other camera methods use, and until it has found one
 * they do nothing. One profile is held at a time and released before the next is loaded. Battle
 * music starts with a blow between two players, one of them mine, and a single routine returns to
 * the stage's music once the blows have ceased for long enough.
 */
#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/stage_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/render/camera.h"
#include "engine/render/post_effect.h"
#include "field/battle.h"
#include "field/field_scene.h"
#include "world/camera/follow_camera.h"
#include "world/entities/entity_manager.h"
#include "world/sound/sound_manager.h"

namespace farland {

// The camera.

void Battle::FollowMyUnit() {
  _FollowCamera = FollowCamera::OfMainCamera();
  const auto me = EntityManager::Instance()->GetMyEntity();
  // Called even without an entity of mine, so that the sound parent is cleared rather than left on
  // an old object.
  SoundManager::SetSoundParent(me ? &me->Object() : nullptr);
  if (!me) return;
  ReturnCameraTarget();
  RefreshCamera();
}

void Battle::RefreshCamera() {
  if (_FollowCamera) _FollowCamera->RefreshCamera();
}

void Battle::SetCameraTarget(SceneObject& targetObject) {
  if (!_FollowCamera) return;
  _FollowCamera->Player = &targetObject;
  _FollowCamera->UseLerp = true;
}

void Battle::ReturnCameraTarget() {
  const auto me = EntityManager::Instance()->GetMyEntity();
  if (_FollowCamera && me) _FollowCamera->Player = &me->Object();
}

void Battle::ChangeFreeCamera() {
  if (!_FollowCamera) return;
  // The flag and the component's enabled state change together, here and in ChangeForcusCamera;
  // without a camera neither changes.
  IsFollowCamera = false;
  _FollowCamera->SetEnabled(false);
}

void Battle::ChangeForcusCamera() {
  if (!_FollowCamera) return;
  IsFollowCamera = true;
  _FollowCamera->SetEnabled(true);
}

void Battle::PanCamera() {
  constexpr float kCellsPerSecond = 10;
  if (!_FollowCamera) return;
  SceneObject& rig = _FollowCamera->Object();
  // The stick's y moves the rig along z, and the height stays. Scaling by the frame time makes the
  // speed independent of the frame rate: a full push over 0.02 seconds moves 0.2.
  rig.SetPosition(rig.Position() +
                  Vec3(_LeftJoystickInput.x, 0, _LeftJoystickInput.y) * Clock::Delta() * kCellsPerSecond);
}

// Post-processing.

Ref<PostEffect> Battle::Volume() {
  const auto camera = Camera::Main();
  return camera ? camera->Object().Get<PostEffect>() : nullptr;
}

void Battle::UsePostEffect(bool bEnable) {
  if (const auto volume = Volume()) volume->SetEnabled(bEnable);
}

Routine Battle::ChangePostProfile(int32_t mapIndex) {
  ReleasePostProfile();
  loadedProfile = co_await VessaAddressableManager::LoadAsset<PostProfile>("posteffect_" + std::to_string(mapIndex));
  // The camera is looked up after the load, since it may have changed during the wait. A failed
  // load leaves loadedProfile null and sets no profile.
  if (const auto volume = Volume(); volume && loadedProfile) volume->SetProfile(loadedProfile);
}

void Battle::ReleasePostProfile() {
  // Emptied first, so a second call does not unload the same profile twice.
  const auto profile = std::exchange(loadedProfile, nullptr);
  if (profile && VessaAddressableManager::InstanceExists()) VessaAddressableManager::UnloadAsset(profile);
}

// Music.

void Battle::PlayBGM() {
  if (const auto stage = FieldScene::Stage()) SoundManager::PlayMusic("bgm", stage->BGMSound);
}

void Battle::CheckPlayBattleSound(int32_t attackerID, int32_t targetID) {
  const auto entities = EntityManager::Instance();
  const auto isPlayer = [&](int32_t id) { return entities->IsExistEntity(id) && !entities->GetEntity(id)->Npc; };
  // Only blows that my unit deals or takes count, and not those it deals to itself.
  if (attackerID == targetID || (attackerID != entities->MyEntityId && targetID != entities->MyEntityId)) return;
  if (isPlayer(attackerID) && isPlayer(targetID)) PlayBattleSound();
}

void Battle::PlayBattleSound() {
  // Each blow moves the deadline, but only the first starts the music and the routine. With a wait
  // time of 10, blows at 0 and 6 bring the stage's music back after 16, not 10.
  m_fBattleSound = Clock::Now() + TableManager::Vars()->Player_Battle_WaitTime;
  if (std::exchange(m_isPlayingBattleSound, true)) return;
  SoundManager::PlayMusic("bgm", "bgm_player_battle");
  StartRoutine(RollbackNormalSound());
}

Routine Battle::RollbackNormalSound() {
  co_await Until([this] { return Clock::Now() > m_fBattleSound; });
  // Cleared so that the next blow starts the battle music and a new routine.
  m_isPlayingBattleSound = false;
  PlayBGM();
}

}  // namespace farland
