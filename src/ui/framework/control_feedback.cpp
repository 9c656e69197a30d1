// Components that a layout puts on a button, a toggle or a slider to make it answer more richly. No code names them.

#include "engine/canvas/widgets.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "rules/object_chores.h"
#include "support/text_format.h"
#include "world/sound/sound_manager.h"

namespace farland {
namespace {

// Rides along with its object's control, and never takes a press for itself.
class Companion : public Component, public PointerHandler {
 public:
  bool TakesPress() const override { return false; }

 protected:
  bool ControlAcceptsInput() const {
    const Ref<Widget> control = Object().Get<Widget>();
    return control && control->AcceptsInput();
  }
};

// Shrinks while it is pressed. Attributes: `target`, and `release` (None, Elastic, Back).
class ButtonBase : public Companion {
 public:
  FARLAND_NESTED_ENUM(ButtonAnimationtype, int32_t, None, Elastic, Back);

  void Configure(LayoutReader& layout) override {
    target = Object();
    layout.Read("target", target);
    layout.Read("release", buttonAnimType);
  }

  void OnPointerDown(const PointerEvent&) override { Scale(0.95f, 0.1f, Ease::OutCubic); }

  void OnPointerUp(const PointerEvent&) override {
    switch (buttonAnimType) {
      case ButtonAnimationtype::None: return Scale(1, 0.25f, Ease::OutCubic);
      case ButtonAnimationtype::Elastic: return Scale(1, 0.4f, Ease::OutElastic);
      case ButtonAnimationtype::Back: return Scale(1, 0.25f, Ease::OutBack);
    }
  }

 private:
  void Scale(float scale, float seconds, Ease ease) const {
    KillTweens(*target);
    ScaleTo(*target, Vec3(scale), seconds).SetEase(ease).SetUnscaled();
  }

  Ref<SceneObject> target;
  ButtonAnimationtype buttonAnimType = ButtonAnimationtype::Elastic;
};

// Attribute: `sound`.
class UIClickSound : public Companion {
 public:
  void Configure(LayoutReader& layout) override { layout.Read("sound", _soundKey); }

  // On release and not on the click, which may have hidden the control by the time that this hears of it.
  void OnPointerUp(const PointerEvent& event) override {
    const bool over = event.Hit && event.Hit->IsWithin(Object());
    if (over && ControlAcceptsInput()) SoundManager::PlaySound(_soundKey, _soundKey);
  }

 private:
  std::string _soundKey = "sfx_ui_button_click";
};

// Shows `effect` on a control that was not also the last one to be clicked.
class UIClickEffect : public Companion {
 public:
  void Configure(LayoutReader& layout) override { layout.Read("effect", _effectKey); }

  void OnPointerClick(const PointerEvent&) override {
    if (std::exchange(EngineLocal<LastSelected>().Control, Object()) == &Object() || !ControlAcceptsInput()) return;
    Helpers::CreateEffect(_effectKey, Object(), nullptr, Vec3(0), Vec3(0));
  }

 private:
  struct LastSelected {
    Ref<SceneObject> Control;
  };

  void OnDisable() override { EngineLocal<LastSelected>().Control = nullptr; }

  std::string _effectKey = "effect_ui_tap_touch";
};

// Gives the texts and images named in `tinted` the colour `on` or `off`, by some state of its control.
class StateColors : public Component {
 public:
  void Configure(LayoutReader& layout) override {
    _Tinted = layout.Require<std::vector<Ref<Graphic>>>("tinted");
    layout.Read("on", _On);
    layout.Read("off", _Off);
  }

 protected:
  explicit StateColors(Color off) : _Off(off) {}
  virtual bool IsOn() const = 0;

 private:
  void OnStart() override {
    Watch(
        this, [this] { return IsOn(); },
        [this](bool on) {
          for (const auto& graphic : _Tinted) graphic->SetColor(on ? _On : _Off);
        });
  }

  std::vector<Ref<Graphic>> _Tinted;
  Color _On = kWhite;
  Color _Off;
};

class UIButtonText : public StateColors {
 public:
  UIButtonText() : StateColors(Color::Bytes(60, 60, 80)) {}

 private:
  bool IsOn() const override { return Object().Get<Widget>()->Interactable(); }
};

class UIToggleChangeTextColor : public StateColors {
 public:
  UIToggleChangeTextColor() : StateColors(Color::Bytes(120, 120, 120)) {}

 private:
  bool IsOn() const override { return Object().Get<Toggle>()->IsOn(); }
};

// Writes the value of `slider` into its own text, followed by `suffix`.
class UISliderValueText : public Component {
 public:
  void Configure(LayoutReader& layout) override {
    _slider = layout.Require<Ref<Slider>>("slider");
    layout.Read("suffix", _appendTextToEnd);
  }

 private:
  void OnStart() override {
    Watch(
        this, [slider = _slider] { return slider->Value(); },
        [this](float value) { Object().Get<Text>()->SetText(FormatNumber(value) + _appendTextToEnd); });
  }

  Ref<Slider> _slider;
  std::string _appendTextToEnd = "%";
};

}  // namespace

FARLAND_COMPONENT(ButtonBase);
FARLAND_COMPONENT(UIClickSound);
FARLAND_COMPONENT(UIClickEffect);
FARLAND_COMPONENT(UIButtonText);
FARLAND_COMPONENT(UIToggleChangeTextColor);
FARLAND_COMPONENT(UISliderValueText);

}  // namespace farland
