#pragma once

#include <string>
#include <vector>

#include "engine/scene/control.h"

namespace farland {

// Shows one class at a time as a moving portrait, with its own placement, backdrop and voice. A portrait has an
// Animator with the states "idle", "lobby" and "action".
class PortraitStage : public Component {
 public:
  // Makes the portraits of the classes that can be created. Any other is made when it is first shown.
  void Preload();
  void Show(int unitIndex);
  void OffLiveImg();
  // Greets the player, unless the portrait is busy with another motion.
  void PlayLobbyMotion();
  // Gives the portraits' bundles back. The portraits themselves stay usable.
  void ReleaseResource();

  void Configure(LayoutReader& reader) override;

 private:
  struct Portrait {
    int unitIndex;
    Ref<SceneObject> object;
    bool holdsBundle = true;
  };
  struct PortraitStage_Data {
    int UnitIndex = 0;
    Vec3 Unit_Scale{1};
    Vec3 Unit_Position{0};
    Vec3 Shadow_Position{0};
    Vec3 Light_Rotation{0};
  };

  void OnDisable() override { ReleaseResource(); }

  Ref<SceneObject> Add(int unitIndex, const std::string& key);
  void MakeClassLiveImg(int unitIndex);
  void MakeClassLiveEffect(int unitIndex);
  void MoveLiveImage(SceneObject& target, int unitIndex);
  void Perform(SceneObject& portrait, int unitIndex, std::string_view motion, double voiceDelay);
  Routine PlayUnitSound(int unitIndex, double delayTime);

  Control<SceneObject> _LiveUnitImgParent{this, "Portraits"};
  // Each is named for the unit index of its class.
  Controls<SceneObject> _CharacterEffectList{this, "ClassEffects"};
  Control<SceneObject> _ShadowPlan{this, "Shadow"};
  Control<SceneObject> _DirectLight{this, "Light"};
  Control<SceneObject> _UnitSoundParent{this, "Voice"};

  std::vector<PortraitStage_Data> PortraitStageDatas;
  std::vector<Portrait> _PortraitList;
  int LastSelectUnitIndex = 0;
  RoutineHandle soundEnumerator;
};

}  // namespace farland
