#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"

namespace farland {

enum class Presence { Required, Optional };
inline constexpr Presence kOptional = Presence::Optional;

// A member of a component that names an object of its layout: the component's own, or the nearest one below it.
// "A/B" narrows the search. It is bound before Configure and OnCreate; if the layout lacks it, the load fails.
class ControlBinding {
 public:
  ControlBinding(const ControlBinding&) = delete;
  ControlBinding& operator=(const ControlBinding&) = delete;

 protected:
  ControlBinding(Component* owner, ControlName name, Presence presence);
  ~ControlBinding() = default;

  template <class T>
  static T* PartOf(SceneObject& object) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return &object;
    } else {
      return object.Peek<T>();
    }
  }
  [[noreturn]] static void FailType(std::string_view name, const std::type_info& type);

 private:
  friend class Component;

  // Looks once for what it names; the name is not kept. Gives what it found.
  SceneObject* Bind(Component& owner, std::string_view name, Presence presence);
  virtual void Take(SceneObject& object, std::string_view name) = 0;
};

// The T on the named object; T is SceneObject for the object itself. A header needs only a declaration of T.
//   Control<Text> _Count{this, "Count"};
//   Control<Button> _Close{this, "Close", &MailUI::OnClick_Close};
// A handler takes what the widget's Listen reports, or nothing.
template <class T>
class Control final : public ControlBinding, public Ref<T> {
 public:
  Control(Component* owner, ControlName name, Presence presence = Presence::Required)
      : ControlBinding(owner, std::move(name), presence),
        _Take([](Control& self, SceneObject& object, std::string_view wanted) { self.Hold(object, wanted); }) {}

  template <class C, class Method, class Base>
  Control(C* owner, ControlName name, Method Base::*handler, Presence presence = Presence::Required)
      : ControlBinding(owner, std::move(name), presence),
        _Take([owner, handler](Control& self, SceneObject& object, std::string_view wanted) {
          self.Hold(object, wanted).Listen(owner, [owner, handler](const auto&... reported) {
            Deliver(owner, handler, reported...);
          });
        }) {}

 private:
  template <class C, class Handler, class... Reported>
  static void Deliver(C* owner, Handler handler, const Reported&... reported) {
    if constexpr (std::is_invocable_v<Handler, C*, const Reported&...>) {
      (owner->*handler)(reported...);
    } else {
      (owner->*handler)();
    }
  }

  T& Hold(SceneObject& object, std::string_view name) {
    T* part = PartOf<T>(object);
    if (!part) FailType(name, typeid(T));
    static_cast<Ref<T>&>(*this) = part;
    return *part;
  }
  void Take(SceneObject& object, std::string_view name) override { _Take(*this, object, name); }

  // Made in the constructor, which is the only place that needs T complete.
  std::function<void(Control&, SceneObject&, std::string_view)> _Take;
};

// Every T below the named object, in the layout's order; for SceneObject, its children.
//   Controls<ItemSlot> _Slots{this, "Slots"};
template <class T>
class Controls final : public ControlBinding {
 public:
  Controls(Component* owner, ControlName name, Presence presence = Presence::Required)
      : ControlBinding(owner, std::move(name), presence), _Collect(&Collect) {}

  auto begin() const { return _Items.begin(); }
  auto end() const { return _Items.end(); }
  int Count() const { return static_cast<int>(_Items.size()); }
  const Ref<T>& operator[](int index) const { return _Items.at(index); }

 private:
  static void Collect(SceneObject& parent, std::vector<Ref<T>>& items) {
    for (SceneObject* child : parent.Children()) {
      if (T* part = PartOf<T>(*child)) {
        items.emplace_back(part);
      } else {
        Collect(*child, items);
      }
    }
  }
  void Take(SceneObject& object, std::string_view) override { _Collect(object, _Items); }

  void (*_Collect)(SceneObject&, std::vector<Ref<T>>&);
  std::vector<Ref<T>> _Items;
};

}  // namespace farland
