// Components that a layout puts on a button, a toggle or a slider to make it answer more richly. No code names them.

#include <optional>

#include "engine/canvas/theme.h"
#include "engine/canvas/widgets.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "engine/tween/transform_tweens.h"
#include "support/text_format.h"
#include "world/effects/effect_manager.h"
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

  void OnPointerDown(const PointerEvent&) override {
    isDown = true;
    Scale(0.95f, 0.1f, Ease::OutCubic);
  }

  // Also when a drag takes the press away.
  void OnPointerUp(const PointerEvent&) override {
    if (!std::exchange(isDown, false)) return;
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
  bool isDown = false;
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

// Plays `sound` on every click of its object's button, even in power saving. Attribute: `sound`.
class UIButtonClickSound : public Component {
 public:
  void Configure(LayoutReader& layout) override { layout.Read("sound", _sound); }

  void PlayBtnSound() const { SoundManager::PlaySound(_sound, 1, false); }

 private:
  void OnStart() override {
    _targetBtn = Object().Get<Button>();
    if (_targetBtn) _targetBtn->Clicked.Subscribe(this, [this] { PlayBtnSound(); });
  }

  Ref<Button> _targetBtn;
  std::string _sound = "sfx_110001";
};

// Shows `effect` on a control that was not also the last one to be clicked.
class UIClickEffect : public Companion {
 public:
  void Configure(LayoutReader& layout) override { layout.Read("effect", _effectKey); }

  void OnPointerClick(const PointerEvent&) override {
    if (std::exchange(EngineLocal<LastSelected>().Control, Object()) == &Object() || !ControlAcceptsInput()) return;
    // The manager leaves it out in power saving, and outside the world.
    EffectManager::CreateEffectAsync(_effectKey, Object().Position(), Object(), 0, false);
  }

 private:
  struct LastSelected {
    Ref<SceneObject> Control;
  };

  void OnDisable() override { EngineLocal<LastSelected>().Control = nullptr; }

  std::string _effectKey = "effect_ui_tap_touch";
};

// Turns the first text of its control white while the control is selected, and opaque black once it is deselected. A
// press on the control while it takes input selects it; a press anywhere else, or the control going, deselects it.
class ButtonTextColorChange : public Companion {
 public:
  void OnPointerDown(const PointerEvent&) override {
    if (ControlAcceptsInput()) SetSelected(true);
  }

 private:
  void OnCreate() override {
    AnyPointerDown().Subscribe(this, [this](const PointerEvent& event) {
      if (_Selected && !(event.Hit && event.Hit->IsWithin(Object()))) SetSelected(false);
    });
  }

  void OnDisable() override {
    if (_Selected) SetSelected(false);
  }

  void SetSelected(bool selected) {
    _Selected = selected;
    if (const Ref<Text> label = Object().GetInChildren<Text>()) label->SetColor(selected ? kWhite : kBlack);
  }

  bool _Selected = false;
};

// Gives `text` (the control's label unless named) the colour `disabled` while its control is not interactable and
// `color` (the label's own unless given) otherwise.
class ButtonSwap : public Component {
 public:
  void Configure(LayoutReader& layout) override {
    layout.Read("text", _text);
    if (const auto color = layout.Get("color")) _defaulColor = ThemeColor(*color);
    _disableColor = ThemeColor(layout.Require("disabled"));
  }

 private:
  void OnStart() override {
    if (!_text) _text = Object().Get<LabelledWidget>()->Label();
    const Color normal = _defaulColor.value_or(_text->GetColor());
    Watch(
        this, [widget = Object().Get<Widget>()] { return widget->Interactable(); },
        [this, normal](bool interactable) { _text->SetColor(interactable ? normal : _disableColor); });
  }

  Ref<Text> _text;
  std::optional<Color> _defaulColor;
  Color _disableColor;
};

// Gives the texts and images named in `tinted` (the control's label unless named) the colour `on` or `off`, by some
// state of its control.
class StateColors : public Component {
 public:
  void Configure(LayoutReader& layout) override {
    layout.Read("tinted", _Tinted);
    if (const auto on = layout.Get("on")) _On = ThemeColor(*on);
    if (const auto off = layout.Get("off")) _Off = ThemeColor(*off);
  }

 protected:
  explicit StateColors(Color off) : _Off(off) {}
  virtual bool IsOn() const = 0;

 private:
  void OnStart() override {
    if (_Tinted.empty()) _Tinted.emplace_back(&Object().Get<LabelledWidget>()->Label());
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
FARLAND_COMPONENT(UIButtonClickSound);
FARLAND_COMPONENT(ButtonTextColorChange);
FARLAND_COMPONENT(ButtonSwap);
FARLAND_COMPONENT(UIClickEffect);
FARLAND_COMPONENT(UIButtonText);
FARLAND_COMPONENT(UIToggleChangeTextColor);
FARLAND_COMPONENT(UISliderValueText);

}  // namespace farland
