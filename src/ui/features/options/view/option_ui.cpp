#include "ui/features/options/view/option_ui.h"

#include "data/state/option_manager.h"
#include "engine/canvas/toggle.h"
#include "engine/scene/layout_registry.h"

namespace farland {

FARLAND_COMPONENT(OptionUI);

// The chat tab has no page to show: none of its choices reaches anything, and the layout does not offer it.
void OptionUI::OnMessageAwake() {
  ShowArea(_TogglHunting, _HuntingBase);
  ShowArea(_TogglControl, _ControlBase);
  ShowArea(_ToggleEnvironment, _EnvironmentBase);
  ShowArea(_ToggleOutput, _OutputBase);
  ShowArea(_ToggleNotice, _NoticeBase);
  ShowArea(_ToggleAccount, _AccountBase);
  ShowArea(_TogglAuto, _AutoPage);
  ShowArea(_TogglGetItem, _ItemlPage);
  ShowArea(_TogglGetSearch, _SearchPage);
}

void OptionUI::ShowArea(const Ref<Toggle>& toggle, const Ref<SceneObject>& area) {
  toggle->Listen(this, [area](bool on) {
    if (area) area->SetActive(on);
  });
}

void OptionUI::OpenSearchOption() {
  Open();
  _TogglHunting->SetOn(true);
  _TogglGetSearch->SetOn(true);
  _SearchPage->SetActive(_TogglGetSearch->IsOn());
}

// The embers keep the scale that their asset was drawn with.
void OptionUI::OnOpened() {
  if (!_Effect_BG_Inst.Instance())
    _Effect_BG_Inst.ShowAt("effect_ui_fire seed_blue_01", *_BgEffectParent, Vec3(0, 0, 0.01f), Vec3(0));
}

// Every close saves, the one before a full-screen window opens included.
void OptionUI::OnClosed() {
  _Effect_BG_Inst.Clear();
  if (!OptionManager::InstanceExists()) return;
  const OptionManager& options = *OptionManager::Instance();
  options.SaveAutoOption();
  options.SaveItemOption();
  options.SaveSearchOption();
  options.SaveControllOption();
  options.SaveEnvironmentOption();
  options.SaveNoticeOption();
  options.SaveOutputOption();
}

}  // namespace farland
