/*
 * Shows one coloured line of text and destroys its own object after a delay. Configure reads that
 * delay and both colours, so it has to run before OnStart and SettingView for the layout's values
 * to count.
 */
#include "field/level_up_state_child.h"

#include "engine/canvas/text.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(LevelUpStateChild);

LevelUpStateChild::LevelUpStateChild() : _LevelUpStateMsg(this, "Change") {}

void LevelUpStateChild::Configure(LayoutReader& layout) {
  layout.Read("seconds", _DestroyTime);
  layout.Read("upColor", _LevelUpStateUpColor);
  layout.Read("downColor", _LevelUpStateDownColor);
}

void LevelUpStateChild::OnStart() {
  After(this, _DestroyTime, [this] { Object().Destroy(); });
}

void LevelUpStateChild::SettingView(std::string msg, bool isMinusStat) {
  _LevelUpStateMsg->SetColor(isMinusStat ? _LevelUpStateDownColor : _LevelUpStateUpColor);
  _LevelUpStateMsg->SetText(std::move(msg));
}

}  // namespace farland
