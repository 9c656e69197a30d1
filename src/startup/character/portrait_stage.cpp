/*
 * Shows the portrait of one class at a time under a parent that all portraits share. Preload makes
 * the portraits that the creation table allows and leaves them hidden; Show adds a missing one,
 * hides the others, applies the placement that Configure read and starts a motion with its voice.
 * LastSelectUnitIndex remembers the class between calls and decides which motion plays.
 */
#include "startup/character/portrait_stage.h"

#include <algorithm>

#include "assets/vessa_addressable_manager.h"
#include "data/tables/groups/unit_table.h"
#include "engine/animation/animator.h"
#include "engine/scene/layout.h"
#include "rules/scene_layers.h"
#include "world/sound/sound_manager.h"

namespace farland {

FARLAND_COMPONENT(PortraitStage);

void PortraitStage::Configure(LayoutReader& reader) {
  // Only the unit is required; the other values start from the defaults of PortraitStage_Data,
  // such as a scale of 1.
  for (LayoutReader& record : reader.Records("Placement")) {
    PortraitStage_Data& placement = PortraitStageDatas.emplace_back();
    placement.UnitIndex = record.Require<int>("unit");
    record.Read("scale", placement.Unit_Scale);
    record.Read("position", placement.Unit_Position);
    record.Read("shadow", placement.Shadow_Position);
    record.Read("light", placement.Light_Rotation);
  }
}

void PortraitStage::Preload() {
  for (const auto& row : TBL::FLM_Unit::RootObject::root().CharacterCreate) {
    if (row.IsCreate) Add(static_cast<int>(row.UnitIndex), row.ClassImgFile);
  }
}

Ref<SceneObject> PortraitStage::Add(int unitIndex, const std::string& key) {
  const Ref<SceneObject> portrait = VessaAddressableManager::InstantiateAssetSync(key, _LiveUnitImgParent);
  // A failed portrait is not recorded, so the next Show of that class tries again.
  if (!portrait) return nullptr;
  portrait->SetActive(false);
  portrait->SetName(std::to_string(unitIndex));
  portrait->SetLayerRecursively(LayerNumber(SceneLayer::UI));
  _PortraitList.push_back({unitIndex, portrait});
  return portrait;
}

void PortraitStage::Show(int unitIndex) {
  MakeClassLiveImg(unitIndex);
  MakeClassLiveEffect(unitIndex);
}

void PortraitStage::MakeClassLiveImg(int unitIndex) {
  if (std::ranges::count(_PortraitList, unitIndex, &Portrait::unitIndex) == 0) {
    Add(unitIndex, fmt::format("class_char_{}", unitIndex));
  }
  // The exchange stores the new class and yields the former one. Class 3 after class 1 plays
  // "action" with the voice half a second later; class 3 again plays "lobby" with no delay.
  // OffLiveImg does not reset this memory.
  const bool again = std::exchange(LastSelectUnitIndex, unitIndex) == unitIndex;
  for (const Portrait& portrait : _PortraitList) {
    portrait.object->SetActive(portrait.unitIndex == unitIndex);
    if (portrait.unitIndex != unitIndex) continue;
    MoveLiveImage(*portrait.object, unitIndex);
    Perform(*portrait.object, unitIndex, again ? "lobby" : "action", again ? 0 : 0.5);
  }
}

void PortraitStage::MoveLiveImage(SceneObject& target, int unitIndex) {
  const auto placement = std::ranges::find(PortraitStageDatas, unitIndex, &PortraitStage_Data::UnitIndex);
  // Without a placement the shared parent, shadow and light stay as the last class left them.
  if (placement == PortraitStageDatas.end()) return;
  target.SetLocalScale(placement->Unit_Scale);
  _LiveUnitImgParent->SetLocalPosition(placement->Unit_Position);
  _ShadowPlan->SetLocalPosition(placement->Shadow_Position);
  // The layout gives degrees, while glm builds a quaternion from angles in radians.
  _DirectLight->SetLocalRotation(Quat(glm::radians(placement->Light_Rotation)));
}

void PortraitStage::MakeClassLiveEffect(int unitIndex) {
  for (const Ref<SceneObject>& effect : _CharacterEffectList) {
    // Effects are matched by object name: unit 3 turns on the one called "3" and turns off the
    // rest.
    effect->SetActive(effect->Name() == std::to_string(unitIndex));
  }
}

void PortraitStage::OffLiveImg() {
  for (const Portrait& portrait : _PortraitList) portrait.object->SetActive(false);
  for (const Ref<SceneObject>& effect : _CharacterEffectList) effect->SetActive(false);
}

void PortraitStage::PlayLobbyMotion() {
  const auto shown =
      std::ranges::find_if(_PortraitList, [](const Portrait& each) { return each.object->ActiveSelf(); });
  if (shown == _PortraitList.end()) return;
  const Ref<Animator> animator = shown->object->GetInChildren<Animator>();
  // Only an idle portrait greets, so repeated clicks do not cut a running motion short.
  if (animator && animator->StateName() == "idle") Perform(*shown->object, shown->unitIndex, "lobby", 0);
}

void PortraitStage::Perform(SceneObject& portrait, int unitIndex, std::string_view motion, double voiceDelay) {
  const Ref<Animator> animator = portrait.GetInChildren<Animator>();
  // Without an animator the voice is skipped as well.
  if (!animator) return;
  animator->Play(motion);
  RestartRoutine(soundEnumerator, PlayUnitSound(unitIndex, voiceDelay));
}

Routine PortraitStage::PlayUnitSound(int unitIndex, double delayTime) {
  // Clears the last voice before the wait, so it does not run on into the new motion.
  _UnitSoundParent->DestroyChildren();
  co_await Seconds(delayTime);
  const std::string voice = fmt::format("sfx_character_unit_{}", unitIndex);
  SoundManager::PlaySound(_UnitSoundParent.Get(), voice, voice, 1, false);
}

void PortraitStage::ReleaseResource() {
  for (Portrait& portrait : _PortraitList) {
    // Clearing the flag here means each bundle goes back once, although both ReqEnterGame and
    // OnDisable lead to this call.
    if (std::exchange(portrait.holdsBundle, false) && portrait.object) {
      VessaAddressableManager::ReleaseInstance(portrait.object, false);
    }
  }
}

}  // namespace farland
