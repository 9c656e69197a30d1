/*
 * Switches toggles between on and off, shows the state, and keeps at most one member of a group on
 * when a change goes through SetOn. A click or a caller reaches Set, which applies the group's
 * rules, and Apply then stores the state, shows it and reports it. Membership is worked out from
 * both sides: a toggle names its group, and the group gathers candidates and keeps those that name
 * it.
 */
#include "engine/canvas/toggle.h"

#include <algorithm>

#include "engine/canvas/styling.h"

namespace farland {
namespace {

// A toggle inside another one has parts of its own.
void ShowStateParts(SceneObject& parent, bool on) {
  // The loop runs over a copy of the list, so a change to the children during SetActive cannot
  // upset it.
  for (SceneObject* child : std::vector(parent.Children())) {
    if (const auto* part = child->Peek<ToggleStatePart>()) child->SetActive(part->ShownWhenOn() == on);
    if (!child->Peek<Toggle>()) ShowStateParts(*child, on);
  }
}

}  // namespace

void Toggle::Configure(LayoutReader& reader) {
  LabelledWidget::Configure(reader);
  _OffLook = reader.Get("look").value_or("none");
  reader.Read("onLook", _OnLook);
  _OffColor = TextColor();
  _OnColor = ReadThemeColor(reader, "onTextColor").value_or(_OffColor);
  reader.Read("on", _On);
  // This stores a null group rather than leaving the option empty, so Group() stops looking among
  // the parents.
  if (!reader.Get("grouped", true)) SetGroup(nullptr);
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (AcceptsInput()) SetOn(!_On);
}

Ref<ToggleGroup> Toggle::Group() const { return _Group ? *_Group : Object().GetInParents<ToggleGroup>(); }

void Toggle::SetGroup(Ref<ToggleGroup> group) {
  _Group = group;
  if (!group) return;
  // Dropping this toggle first means that joining twice still leaves one entry.
  std::erase_if(group->_Guests, [this](const Ref<Toggle>& guest) { return !guest || guest == this; });
  // Toggles() finds those below the group by itself; a guest entry for them would list them twice.
  if (!Object().IsWithin(group->Object())) group->_Guests.emplace_back(this);
}

void Toggle::Set(bool on, bool notify) {
  if (on == _On) return;
  const Ref<ToggleGroup> group = Group();
  if (!group) return Apply(on, notify);

  const std::vector<Ref<Toggle>> members = group->Toggles();
  const auto isOtherOn = [this](const Ref<Toggle>& member) { return member && member != this && member->_On; };
  if (!on) {
    if (group->AllowsNone() || std::ranges::any_of(members, isOtherOn)) Apply(false, notify);
    return;
  }

  // Whoever hears of the other going off already sees this one on, and may even choose a third.
  _On = true;
  for (const Ref<Toggle>& member : members) {
    // A listener may have turned this toggle off meanwhile, and then the others are left alone.
    if (_On && isOtherOn(member)) member->Apply(false, notify);
  }
  if (!_On || !IsAlive()) return;
  Apply(true, notify);
  // With members A, B, C and A on, C.SetOn(true) reports A off, C on, then index 2.
  if (notify && _On && group)
    group->Selected.Emit(static_cast<int>(std::ranges::find(members, Ref<Toggle>(this)) - members.begin()));
}

void Toggle::Apply(bool on, bool notify) {
  _On = on;
  ShowState();
  if (notify) Changed.Emit(on);
}

void Toggle::ShowState() {
  if (!_OnLook.empty()) SetLook(_On ? _OnLook : _OffLook);
  if (_OnColor != _OffColor) SetTextColor(_On ? _OnColor : _OffColor);
  ShowStateParts(Object(), _On);
}

void ToggleStatePart::Configure(LayoutReader& reader) {
  reader.Choose("when", _WhenOn, {{"on", true}, {"off", false}});
}

void ToggleGroup::Configure(LayoutReader& reader) { reader.Read("allowNone", _AllowNone); }

std::vector<Ref<Toggle>> ToggleGroup::Toggles() const {
  std::vector<Ref<Toggle>> toggles = Object().GetAllInChildren<Toggle>();
  toggles.insert(toggles.end(), _Guests.begin(), _Guests.end());
  // A former guest may still be listed here after it joined another group.
  std::erase_if(toggles, [this](const Ref<Toggle>& toggle) { return !toggle || toggle->Group() != this; });
  return toggles;
}

Ref<Toggle> ToggleGroup::ActiveToggle() const {
  const int index = SelectedIndex();
  return index < 0 ? nullptr : Toggles()[index];
}

int ToggleGroup::SelectedIndex() const {
  const std::vector<Ref<Toggle>> toggles = Toggles();
  const auto on = std::ranges::find_if(toggles, [](const Ref<Toggle>& toggle) { return toggle->IsOn(); });
  return on == toggles.end() ? -1 : static_cast<int>(on - toggles.begin());
}

void ToggleGroup::Select(int index) { Toggles().at(index)->SetOn(true); }

// Goes straight to Apply, so the last one goes off even where the group allows no empty choice.
void ToggleGroup::SetAllOff(bool notify) {
  for (const Ref<Toggle>& toggle : Toggles()) {
    if (toggle && toggle->IsOn()) toggle->Apply(false, notify);
  }
}

}  // namespace farland
