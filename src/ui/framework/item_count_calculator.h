#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

// The keys of "ui/framework/keypad_keys", and those of a keyboard, editing a count between two bounds.
class CountKeypad : public Component {
 public:
  using Answer = std::function<void(int64_t)>;

  CountKeypad();

  void OnClick_Digit(int digit);
  void OnClick_Back();
  void OnClick_Max();
  void OnClick_Minus();
  void OnClick_Plus();

  void Configure(LayoutReader& layout) override;

  int64_t MaxItemCount = 1;
  int64_t MinItemCount = 0;

 protected:
  virtual void Show(const std::string& text);
  virtual void OnEdited() {}
  void ReadKeyboard();
  void SetEntry(std::string entry);
  // Nothing when it is no count.
  std::optional<int64_t> Entry() const;
  void Deliver(int64_t count) const;

  Control<Button> _Max;
  Owner _Target;
  Answer _Answer;
  std::string _CountMemory = "0";

 private:
  Control<Button> _Back, _Minus, _Plus;
  Control<Text> _Count;
};

// The keypad that pops up over a window and answers once, on OK.
class ItemCountCalculator : public SingletonClassWithoutDontDestroy<ItemCountCalculator, CountKeypad> {
 public:
  ItemCountCalculator();

  // Ignored while it is open. The answer is never above the maximum but may be below the minimum: the untouched
  // entry is 0.
  void CallCalculator(Owner target, Answer answer, int64_t maxCount, int64_t minCount);
  void Close();
  void OnClick_Ok();
  bool Opened() const { return _Base->ActiveInHierarchy(); }

 private:
  void OnLateFrame() override;

  Control<SceneObject> _Base{this, "Base"};
  Control<Button> _Ok, _Cancel, _Close;
};

// A keypad that is part of a window, with the text field "Input". It answers after each change that is within bounds.
class SingleItemCountCalculator : public CountKeypad {
 public:
  SingleItemCountCalculator();

  // `nowCount` shows until the first key, which starts from 0.
  void InitCalculator(Owner target, Answer answer, int64_t nowCount, int64_t minCount, int64_t maxCount, bool maxBlock);
  void UpdateValue();

 private:
  void OnCreate() override;
  void OnLateFrame() override { ReadKeyboard(); }
  void Show(const std::string& text) override;
  void OnEdited() override { UpdateValue(); }

  Control<TextInput> _InputField;
};

}  // namespace farland
