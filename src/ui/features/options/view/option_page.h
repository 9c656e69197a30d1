#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/state/option_manager.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/component.h"
#include "engine/scene/control.h"

namespace farland {

// One page of the option window. Each control edits one byte of an option record in place, fetched from the store at
// each use, so the page keeps no copy and what it writes counts at once. A page binds its controls on its first
// frame and then shows what is stored; a write waits until that is done (`_Init`), so showing never writes back,
// while the effects that a control has on the game outside its record run either way.
class OptionPage : public Component {
 public:
  // The byte that a control edits.
  using Field = std::function<uint8_t&(OptionManager&)>;
  // What a control does besides writing its field, with the value it stands for.
  using Effect = std::function<void(int value)>;
  // The same for a slider, with the slider's own value.
  using SliderEffect = std::function<void(float value)>;

 protected:
  // Binds the controls; called once, right before the stored values are shown.
  virtual void ConfigureObservers() = 0;
  // After every write; the target search page saves its record at once.
  virtual void AfterWrite() {}
  // Whether a write waits for `_Init`; the target search page writes whenever a control changes.
  virtual bool GuardsWrites() const { return true; }

  // One toggle per value: the one turned on writes its value. Shown: the toggle of the stored value, the last one for
  // any value that no toggle has.
  void RadioGroup(const std::vector<Ref<Toggle>>& toggles, const std::vector<int>& values, Field field,
                  Effect effect = {});
  // Two toggles over a flag: On writes 1, Off 0. Shown: On while the field is not 0.
  void RadioPair(const Ref<Toggle>& on, const Ref<Toggle>& off, Field field, Effect effect = {});
  // One toggle over a flag: 1 while on.
  void Check(const Ref<Toggle>& toggle, Field field);
  // A slider over a percentage: the field holds its value times `scale`, cut to a whole number, and the text shows
  // that with "%". Showing sets the slider silently from the field, so the byte is never rounded down.
  void PercentSlider(const Ref<Slider>& slider, const Ref<Text>& label, float scale, Field field,
                     SliderEffect effect = {});
  // A dropdown over a choice: its index is stored.
  void Choice(const Ref<Dropdown>& dropdown, Field field, Effect effect = {});

  // Sets a slider and its text from the field again; for pages that someone else may change while they are hidden.
  void ShowPercent(const Ref<Slider>& slider, const Ref<Text>& label, float scale, const Field& field);
  bool CanWrite() const { return _Init || !GuardsWrites(); }
  void Write(const Field& field, int value);

  void OnStart() override;

  bool _Init = false;

 private:
  std::vector<std::function<void()>> _ShowStored;  // in the order the controls were bound
};

// `OptionByte(&OptionManager::autoOption, &AutoOption::autoDistance)`: that field of that record.
template <class Record>
OptionPage::Field OptionByte(Record OptionManager::*record, uint8_t Record::*field) {
  return [record, field](OptionManager& options) -> uint8_t& { return options.*record.*field; };
}

}  // namespace farland
