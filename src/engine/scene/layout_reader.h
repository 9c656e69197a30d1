#pragma once

#include <cstdint>
#include <initializer_list>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/layout_node.h"
#include "engine/scene/scene_object.h"
#include "support/enum_names.h"
#include "support/strings.h"

namespace farland {

// Hands an element's attributes to the components made from it. What nothing reads is reported as unknown.
//
// A value can be read as a string, a bool, a number, a Vec2, Vec3 or Vec4 ("1 2 3"; one number stands for all), a
// Color, a named enumeration, a vector of these (separated by spaces), or a Ref to the object of that name or to one
// of its components. Such an object is sought below this one, then below each parent in turn.
class LayoutReader {
 public:
  LayoutReader(const LayoutNode& node, SceneObject& object);

  const LayoutNode& Node() const { return _Node; }
  SceneObject& Object() const { return _Object; }
  bool Has(std::string_view name) const { return _Node.Get(name) != nullptr; }

  // Leaves `target` alone when the attribute is absent.
  template <class T>
  bool Read(std::string_view name, T& target) {
    const std::string* text = Claim(name);
    if (text && !Convert(*text, target)) FailValue(name, *text);
    return text != nullptr;
  }
  template <class T = std::string>
  std::optional<T> Get(std::string_view name) {
    T value{};
    return Read(name, value) ? std::optional(std::move(value)) : std::nullopt;
  }
  template <class T>
  T Get(std::string_view name, T fallback) {
    Read(name, fallback);
    return fallback;
  }
  template <class T = std::string>
  T Require(std::string_view name) {
    T value{};
    if (!Read(name, value)) Fail("needs '" + std::string(name) + "'");
    return value;
  }
  // Reads one of a few words: Choose("align", _Align, {{"left", Align::Left}, {"right", Align::Right}}).
  template <class T>
  bool Choose(std::string_view name, T& target,
              std::initializer_list<std::pair<std::string_view, std::type_identity_t<T>>> choices) {
    const std::string* text = Claim(name);
    if (!text) return false;
    for (const auto& [word, value] : choices) {
      if (word != *text) continue;
      target = value;
      return true;
    }
    FailValue(name, *text);
  }

  // The child elements of a tag that is neither an element nor a component: a component's own list of records.
  std::vector<std::reference_wrapper<LayoutReader>> Records(std::string_view tag);

  [[noreturn]] void Fail(std::string_view problem) const { _Node.Fail(problem); }

 private:
  friend class LayoutBuilder;

  const std::string* Claim(std::string_view name);
  [[noreturn]] void FailValue(std::string_view name, std::string_view text) const;
  void RequireAllRead() const;
  SceneObject* FindNearby(std::string_view name) const;

  bool Convert(std::string_view text, std::string& target) const;
  bool Convert(std::string_view text, bool& target) const;
  bool Convert(std::string_view text, Vec2& target) const;
  bool Convert(std::string_view text, Vec3& target) const;
  bool Convert(std::string_view text, Vec4& target) const;
  bool Convert(std::string_view text, Color& target) const;
  template <class T>
    requires std::is_arithmetic_v<T>
  bool Convert(std::string_view text, T& target) const {
    return Assign(ParseNumber<T>(text), target);
  }
  template <NamedEnum E>
  bool Convert(std::string_view text, E& target) const {
    return Assign(ParseEnum<E>(text, true), target);
  }
  template <class T>
  bool Convert(std::string_view text, Ref<T>& target) const {
    SceneObject* object = FindNearby(text);
    if constexpr (std::is_same_v<T, SceneObject>) {
      target = object;
    } else {
      target = object ? object->Peek<T>() : nullptr;
    }
    return static_cast<bool>(target);
  }
  template <class T>
  bool Convert(std::string_view text, std::vector<T>& target) const {
    target.clear();
    return ForEachPart(text, ' ', [&](std::string_view word) { return Convert(word, target.emplace_back()); });
  }
  template <class T>
  static bool Assign(const std::optional<T>& value, T& target) {
    if (value) target = *value;
    return value.has_value();
  }

  // Which attributes or children were read. An element has rarely more than a few, and a layout makes many readers.
  class Marks {
   public:
    explicit Marks(size_t count) {
      if (count > kInline) _Spilled.resize(count);
    }
    bool operator[](size_t i) const { return _Spilled.empty() ? (_Bits >> i & 1) != 0 : _Spilled[i]; }
    void Set(size_t i) {
      if (_Spilled.empty()) {
        _Bits |= uint64_t{1} << i;
      } else {
        _Spilled[i] = true;
      }
    }

   private:
    static constexpr size_t kInline = 64;
    uint64_t _Bits = 0;
    std::vector<bool> _Spilled;
  };

  const LayoutNode& _Node;
  SceneObject& _Object;
  Marks _AttributeRead;
  Marks _ChildRead;
  std::list<LayoutReader> _Records;
};

}  // namespace farland
