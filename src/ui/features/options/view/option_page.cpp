/*
 * Gives each control two steps: a listener that takes changes into the option record, and an entry
 * in `_ShowStored` that later puts the stored byte on the control. OnStart runs the entries once,
 * after binding has filled the list, and then opens the gate for guarded writes. The closures hold
 * a field accessor instead of a reference to the byte, so the manager is looked up again at each
 * use.
 */
#include "ui/features/options/view/option_page.h"

#include <fmt/format.h>

#include "engine/canvas/widgets.h"
#include "support/numeric.h"

namespace farland {
namespace {

// Callers check InstanceExists first, since this dereferences the instance unconditionally.
OptionManager& Options() { return *OptionManager::Instance(); }

// The slider's value times its scale, cut toward zero as the page has always stored it.
int WholePercent(float value, float scale) { return TruncateToInt(value * scale); }

}  // namespace

void OptionPage::OnStart() {
  ConfigureObservers();
  for (const auto& show : _ShowStored) show();
  _Init = true;
}

void OptionPage::Write(const Field& field, int value) {
  if (!CanWrite() || !OptionManager::InstanceExists()) return;
  // Keeps the low eight bits: 300 would be stored as 44.
  field(Options()) = static_cast<uint8_t>(value);
  AfterWrite();
}

void OptionPage::RadioGroup(const std::vector<Ref<Toggle>>& toggles, const std::vector<int>& values, Field field,
                            Effect effect) {
  for (size_t i = 0; i < toggles.size(); ++i) {
    const Ref<Toggle> toggle = toggles[i];
    toggle->Listen(this, [this, toggle, value = values.at(i), field, effect](bool) {
      // A toggle going off also lands here; leaving early keeps it from writing its value over the
      // chosen one.
      if (!toggle || !toggle->IsOn()) return;
      Write(field, value);
      if (effect) effect(value);
    });
  }
  _ShowStored.push_back([toggles, values, field] {
    if (!OptionManager::InstanceExists() || toggles.empty()) return;
    const int stored = field(Options());
    size_t shown = toggles.size() - 1;
    // The last toggle is the fallback and is not compared: with values {1, 2, 3}, a stored 7 shows
    // the third.
    for (size_t i = 0; i + 1 < toggles.size(); ++i) {
      if (values[i] == stored) shown = i;
    }
    toggles[shown]->SetOn(true);
  });
}

void OptionPage::RadioPair(const Ref<Toggle>& on, const Ref<Toggle>& off, Field field, Effect effect) {
  // RadioGroup has just appended its entry, so back() below replaces exactly that one; nothing may
  // be bound in between.
  RadioGroup({on, off}, {1, 0}, field, std::move(effect));
  // A pair shows any value but 0 as on, where a group would show the last toggle.
  _ShowStored.back() = [on, off, field] {
    if (!OptionManager::InstanceExists()) return;
    const bool stored = field(Options()) != 0;
    on->SetOn(stored);
    off->SetOn(!stored);
  };
}

void OptionPage::Check(const Ref<Toggle>& toggle, Field field) {
  toggle->Listen(this, [this, field](bool isOn) { Write(field, isOn ? 1 : 0); });
  _ShowStored.push_back([toggle, field] {
    if (OptionManager::InstanceExists()) toggle->SetOn(field(Options()) != 0);
  });
}

void OptionPage::PercentSlider(const Ref<Slider>& slider, const Ref<Text>& label, float scale, Field field,
                               SliderEffect effect) {
  slider->Listen(this, [this, label, scale, field, effect](float value) {
    // With scale 100, a slider at 0.756 gives 75.6, which is stored and shown as 75.
    const int percent = WholePercent(value, scale);
    Write(field, percent);
    label->SetText(fmt::format("{}%", percent));
    if (effect) effect(value);
  });
  _ShowStored.push_back([this, slider, label, scale, field, effect] {
    ShowPercent(slider, label, scale, field);
    // The slider was set silently, so the effect has to be called here.
    if (effect && slider) effect(slider->Value());
  });
}

void OptionPage::ShowPercent(const Ref<Slider>& slider, const Ref<Text>& label, float scale, const Field& field) {
  if (!OptionManager::InstanceExists()) return;
  const int stored = field(Options());
  slider->SetValueSilently(static_cast<float>(stored) / scale);
  label->SetText(fmt::format("{}%", stored));
}

void OptionPage::Choice(const Ref<Dropdown>& dropdown, Field field, Effect effect) {
  dropdown->Listen(this, [this, field, effect](int index) {
    Write(field, index);
    if (effect) effect(index);
  });
  _ShowStored.push_back([dropdown, field] {
    if (OptionManager::InstanceExists()) dropdown->SetValue(field(Options()));
  });
}

}  // namespace farland
