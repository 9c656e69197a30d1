/*
 * Converts attribute text into typed values and keeps account of what was asked for. Claim and
 * Records mark an attribute or child by its index, the Convert overloads parse the text, and
 * RequireAllRead fails on whatever stayed unmarked. That check therefore has to come after the
 * components have done their reading.
 */
#include "engine/scene/layout_reader.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

namespace farland {
namespace {

// For a Vec3, "2" gives 2 2 2, because i % 1 is always 0, while "1 2" is refused. The target is
// written only once the whole text has passed.
template <glm::length_t N>
bool ConvertVector(std::string_view text, glm::vec<N, float>& target) {
  std::array<float, N> numbers;
  size_t count = 0;
  const bool parsed = ForEachPart(text, ' ', [&](std::string_view word) {
    const std::optional<float> number = ParseNumber<float>(word);
    // Testing the count first keeps a surplus number from being written past the end of the array.
    if (count == N || !number || !std::isfinite(*number)) return false;
    numbers[count++] = *number;
    return true;
  });
  if (!parsed || (count != 1 && count != N)) return false;
  for (glm::length_t i = 0; i < N; ++i) target[i] = numbers[i % count];
  return true;
}

}  // namespace

LayoutReader::LayoutReader(const LayoutNode& node, SceneObject& object)
    : _Node(node), _Object(object), _AttributeRead(node.attributes.size()), _ChildRead(node.children.size()) {}

std::vector<std::reference_wrapper<LayoutReader>> LayoutReader::Records(std::string_view tag) {
  std::vector<std::reference_wrapper<LayoutReader>> records;
  for (size_t i = 0; i < _Node.children.size(); ++i) {
    if (_Node.children[i].tag != tag) continue;
    _ChildRead.Set(i);
    // A list never moves its elements, so references handed out earlier stay valid as records are
    // added. Each call makes fresh readers with blank marks.
    records.emplace_back(_Records.emplace_back(_Node.children[i], _Object));
  }
  return records;
}

const std::string* LayoutReader::Claim(std::string_view name) {
  for (size_t i = 0, count = _Node.attributes.size(); i < count; ++i) {
    const LayoutNode::Attribute& attribute = _Node.attributes[i];
    if (attribute.name != name) continue;
    // Only the first attribute of a name is marked; a second one would be reported as unread
    // unless it is inherited.
    _AttributeRead.Set(i);
    return &attribute.value;
  }
  return nullptr;
}

void LayoutReader::FailValue(std::string_view name, std::string_view text) const {
  Fail(fmt::format("cannot use {}=\"{}\"", name, text));
}

void LayoutReader::RequireAllRead() const {
  for (size_t i = 0; i < _Node.attributes.size(); ++i) {
    const LayoutNode::Attribute& attribute = _Node.attributes[i];
    // Has looks without marking, so an attribute that was merely tested with it still fails here.
    if (!_AttributeRead[i] && !attribute.inherited) Fail(fmt::format("has no attribute '{}'", attribute.name));
  }
  for (size_t i = 0; i < _Node.children.size(); ++i) {
    if (!_ChildRead[i]) _Node.children[i].Fail("is no element or component");
  }
  for (const LayoutReader& record : _Records) record.RequireAllRead();
}

// The nearest match wins: each scope's own name is tried before what Find gives for it, and only
// then its parent.
SceneObject* LayoutReader::FindNearby(std::string_view name) const {
  for (SceneObject* scope = &_Object; scope; scope = scope->Parent()) {
    if (scope->Name() == name) return scope;
    if (const Ref<SceneObject> found = scope->Find(name)) return found.Get();
  }
  return nullptr;
}

bool LayoutReader::Convert(std::string_view text, std::string& target) const {
  target = text;
  return true;
}

// Assign leaves the target as it was when parsing gives nothing.
bool LayoutReader::Convert(std::string_view text, bool& target) const { return Assign(ParseBool(text), target); }
bool LayoutReader::Convert(std::string_view text, Vec2& target) const { return ConvertVector(text, target); }
bool LayoutReader::Convert(std::string_view text, Vec3& target) const { return ConvertVector(text, target); }
bool LayoutReader::Convert(std::string_view text, Vec4& target) const { return ConvertVector(text, target); }
bool LayoutReader::Convert(std::string_view text, Color& target) const { return Assign(Color::Parse(text), target); }

}  // namespace farland
