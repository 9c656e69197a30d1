#pragma once

#include <memory>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

class GameTrigger;
class Template;

// A label that stays over a trigger.
class TriggerTitle : public Component {
 public:
  void Set(std::string v);
  void Follow(SceneObject& trigger, Vec3 offset);

 private:
  void OnLateFrame() override;

  Control<Text> canvasText{this, "Text", kOptional};
  Ref<SceneObject> target;
  Vec3 addVector{0};
};

// The layer of the triggers' titles. Attributes: their layout `title`, and `lift`, their offset in the world.
class TriggerUI : public SingletonClassWithoutDontDestroy<TriggerUI> {
 public:
  // The title lasts as long as the trigger.
  void Reg(GameTrigger& trigger, std::string titleText);

  void Configure(LayoutReader& layout) override;

 private:
  std::shared_ptr<const Template> _Title;
  Vec3 addVector{0};
};

}  // namespace farland
