#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace farland {

namespace bind {

// Puts what `format` made into the control: a text for anything with SetText, a bool for an object, a number for
// anything with SetValue.
template <class Widget, class Shown>
void Put(const Ref<Widget>& control, Shown&& shown) {
  if constexpr (std::is_same_v<Widget, SceneObject>) {
    control->SetActive(static_cast<bool>(shown));
  } else if constexpr (requires { control->SetText(std::string(shown)); }) {
    control->SetText(std::string(std::forward<Shown>(shown)));
  } else {
    control->SetValue(shown);
  }
}

template <class T>
constexpr bool kObservable = false;
template <class T>
constexpr bool kObservable<Observable<T>> = true;

}  // namespace bind

// Shows a value in a control now and at each change, for as long as `owner` lives. `format` turns the value into
// what the control shows: a text for anything with SetText (Text, Button), a bool for an object (shown while true),
// a number for anything with SetValue (ProgressBar, Slider).
//   Bind(this, _ZenText, items.Zen(), [](int64_t zen) { return Helpers::DrawNumber(zen); });
//   Bind(this, _NewState, items.StatPoint(), [](int64_t points) { return points > 0; });
//   Bind(this, _Level, info.CharLv);  // as "{}" formats it
template <class Widget, class T, class Format>
Subscription Bind(Owner owner, const Ref<Widget>& control, const Observable<T>& value, Format format) {
  return value.Subscribe(std::move(owner),
                         [control, format = std::move(format)](const T& now) { bind::Put(control, format(now)); });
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

// The computed form: `format` takes the present values of several observables, and runs again when any of them
// changes.
//   Bind(this, _BuyBtn, std::tie(items.Zen(), cart.Total()), [](int64_t zen, int64_t total) { return zen >= total; });
template <class Widget, class... Values, class Format>
  requires(sizeof...(Values) > 1 && (bind::kObservable<std::remove_const_t<Values>> && ...))
std::vector<Subscription> Bind(Owner owner, const Ref<Widget>& control, std::tuple<Values&...> values, Format format) {
  const auto show = std::make_shared<std::function<void()>>([control, values, format = std::move(format)] {
    bind::Put(control, std::apply([&](const Values&... each) { return format(each.Get()...); }, values));
  });
  (*show)();
  return std::apply(
      [&](const Values&... each) {
        return std::vector<Subscription>{each.Changed().Subscribe(owner, [show] { (*show)(); })...};
      },
      values);
}

}  // namespace farland
