/*
 * Creates a label for a trigger from the `title` layout and moves it in late frames to the
 * trigger's place on the screen.
 */
#include "world/map/trigger_ui.h"

#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/scene/layout.h"
#include "world/map/game_trigger.h"

namespace farland {

FARLAND_COMPONENT(TriggerTitle);
FARLAND_COMPONENT(TriggerUI);

void TriggerTitle::Set(std::string v) {
  if (canvasText) canvasText->SetText(std::move(v));
}

void TriggerTitle::Follow(SceneObject& trigger, Vec3 offset) {
  target = trigger;
  addVector = offset;
  // Places the label at once instead of leaving it at the layout's position until the next late
  // frame.
  OnLateFrame();
}

void TriggerTitle::OnLateFrame() {
  const Ref<Camera> camera = Camera::Main();
  if (camera && target) RectTransform::Of(*this).MoveTo(camera->WorldToScreen(target->Position() + addVector));
}

void TriggerUI::Configure(LayoutReader& layout) {
  _Title = Template::Require(layout.Require("title"));
  layout.Read("lift", addVector);
}

void TriggerUI::Reg(GameTrigger& trigger, std::string titleText) {
  TriggerTitle& title = *_Title->Instantiate(&Object()).Get<TriggerTitle>();
  title.Set(std::move(titleText));
  title.Follow(trigger.Object(), addVector);
  // The title hangs under this layer, not under the trigger, so it has to be removed when the
  // trigger goes.
  trigger.onDestroy.Subscribe(title, [&title] { title.Object().Destroy(); });
}

}  // namespace farland
