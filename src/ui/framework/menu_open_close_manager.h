#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "support/enum_names.h"
#include "ui/framework/window_sounds.h"

namespace farland {

// Slides a panel in and out, and lets it displace the open panels of its side.
//   <MenuOpenCloseManager type="Right" slide="480 0" panel="Base"/>
// `panel` (default: this object) comes from the offset `slide`, fading in as it goes. Without `slide` nothing moves and
// the panel is never displaced. Showing and hiding the panel is left to the callbacks.
class MenuOpenCloseManager : public Component {
 public:
  // Anyway is a third group beside the two sides, not a wildcard.
  FARLAND_NESTED_ENUM(CloseType, int32_t, Left, Right, Anyway, None);
  using Callback = std::function<void()>;

  Subject<> onOpen;
  Subject<> onClose;  // also when it is displaced

  // `onClosedCallback` runs if the panel is displaced; `onOpenedCallback` when it has slid in.
  void OpenMenu(Callback onClosedCallback, Callback onOpenedCallback = {});
  // `callback` runs when it has slid out, in place of the one given to OpenMenu.
  void CloseMenu(Callback callback);

  // Displaces the open panels of one kind at once and in silence.
  static void CloseByType(CloseType type);
  // Whether a panel of that kind is shown, open or sliding in.
  static bool AnyOpen(CloseType type);
  static void ClearAllManager();

  void Configure(LayoutReader& reader) override;
  // For one made in code: what the layout's attributes would say.
  void Setup(CloseType type, SceneObject& panel, Vec2 slide);

 private:
  void OnDisable() override;
  void Register();
  void Unregister();
  void PlaySound(const std::string& key);
  void Slide(float from, float to, void (MenuOpenCloseManager::*finished)());
  void ShowAt(float presence);
  void OnFinishedOpenTween();
  void OnFinishedCloseTween();

  CloseType _type = CloseType::None;
  std::string openMenuSoundKey = kOpenPopupSound;
  std::string closeMenuSoundKey = kClosePopupSound;
  Ref<SceneObject> _Panel;
  std::optional<Vec2> _Slide;
  float _Seconds = 0.18f;
  Tween _myAnimation;
  Callback onOpened;
  Callback onClosed;
};

}  // namespace farland
