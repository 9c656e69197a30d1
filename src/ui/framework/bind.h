#pragma once

#include <fmt/format.h>

#include <string>
#include <type_traits>
#include <utility>

#include "engine/rx/observable.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace farland {

// Shows a value in a control now and at each change, for as long as `owner` lives. `format` turns the value into
// what the control shows: a text for anything with SetText (Text, Button), a bool for an object (shown while true),
// a number for anything with SetValue (ProgressBar, Slider).
//   Bind(this, _ZenText, items.Zen(), [](int64_t zen) { return Helpers::DrawNumber(zen); });
//   Bind(this, _NewState, items.StatPoint(), [](int64_t points) { return points > 0; });
//   Bind(this, _Level, info.CharLv);  // as "{}" formats it
template <class Widget, class T, class Format>
Subscription Bind(Owner owner, const Ref<Widget>& control, const Observable<T>& value, Format format) {
  return value.Subscribe(std::move(owner), [control, format = std::move(format)](const T& now) {
    auto shown = format(now);
    if constexpr (std::is_same_v<Widget, SceneObject>) {
      control->SetActive(static_cast<bool>(shown));
    } else if constexpr (requires { control->SetText(std::string(shown)); }) {
      control->SetText(std::string(std::move(shown)));
    } else {
      control->SetValue(shown);
    }
  });
}

template <class Widget, class T>
Subscription Bind(Owner owner, const Ref<Widget>& control, const Observable<T>& value) {
  return Bind(std::move(owner), control, value, [](const T& now) {
    if constexpr (std::is_same_v<Widget, SceneObject>) {
      return static_cast<bool>(now);
    } else {
      return fmt::format("{}", now);
    }
  });
}

}  // namespace farland
