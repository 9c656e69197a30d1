#pragma once

#include <cstdint>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

// The other player whom the player has selected (ui/hud/target_info.xml), with what one may do with them: ask them into
// the party or ask to join theirs, befriend, whisper, block. It follows the field's selected target by itself.
class TargetInfo : public SingletonClassWithoutDontDestroy<TargetInfo> {
 public:
  void ShowTargetInfo(int32_t entityId);
  int32_t TargetEntityId() const { return targetEntityId; }

 private:
  void OnStart() override;
  void OnClick_Party();
  void OnClick_Friend();
  void OnClick_Whisper();
  void OnClick_Block();

  int32_t targetEntityId = -1;
  Control<SceneObject> _HideRoot{this, "HideRoot"};
  Control<Text> _TargetName{this, "TargetName"};
  Control<Button> _Party{this, "Party", &TargetInfo::OnClick_Party};
  Control<Button> _Friend{this, "Friend", &TargetInfo::OnClick_Friend};
  Control<Button> _Whisper{this, "Whisper", &TargetInfo::OnClick_Whisper};
  Control<Button> _Block{this, "Block", &TargetInfo::OnClick_Block};
};

}  // namespace farland
