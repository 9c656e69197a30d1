#pragma once

#include "engine/canvas/button.h"

namespace farland {

class ToggleGroup;

class Toggle : public LabelledWidget {
 public:
  // Only on a change, whether the player or the code made it. In a group, the one going off reports first.
  Subject<bool> Changed;

  template <class F>
  Subscription Listen(Owner owner, F observer) {
    return Changed.Subscribe(std::move(owner), std::move(observer));
  }

  bool IsOn() const { return _On; }
  // The last one on in a group that allows no empty choice stays on.
  void SetOn(bool on) { Set(on, true); }
  void SetOnSilently(bool on) { Set(on, false); }

  // The one given to SetGroup, else the nearest above.
  Ref<ToggleGroup> Group() const;
  void SetGroup(Ref<ToggleGroup> group);

  void Configure(LayoutReader& reader) override;
  void OnPointerClick(const PointerEvent&) override;

 private:
  friend class ToggleGroup;

  void Set(bool on, bool notify);
  void Apply(bool on, bool notify);
  void ShowState();

  std::optional<Ref<ToggleGroup>> _Group;
  std::string _OffLook, _OnLook;
  Color _OffColor, _OnColor;
  bool _On = false;
};

// Marks an element inside a toggle that shows in one state only; the attribute `when` attaches it.
class ToggleStatePart : public Component {
 public:
  bool ShownWhenOn() const { return _WhenOn; }
  void Configure(LayoutReader& reader) override;

 private:
  bool _WhenOn = true;
};

class ToggleGroup : public Component {
 public:
  // The index, among Toggles(), of the one that came on; after that toggle's own notice.
  Subject<int> Selected;

  template <class F>
  Subscription Listen(Owner owner, F observer) {
    return Selected.Subscribe(std::move(owner), std::move(observer));
  }

  // In hierarchy order, inactive ones too; then those from elsewhere that joined by SetGroup.
  std::vector<Ref<Toggle>> Toggles() const;
  Ref<Toggle> ActiveToggle() const;
  // -1 when all are off.
  int SelectedIndex() const;
  void Select(int index);
  void SetAllOff(bool notify = true);

  bool AllowsNone() const { return _AllowNone; }
  void SetAllowNone(bool allow) { _AllowNone = allow; }

  void Configure(LayoutReader& reader) override;

 private:
  friend class Toggle;

  std::vector<Ref<Toggle>> _Guests;
  bool _AllowNone = false;
};

}  // namespace farland
