/*
 * Builds a field's dotted path by walking up its parents, and gives a message writer the same
 * fixed answers each time, so that a record is known by its place in the order of asking.
 */
#include "tests/protocol/message_choices.h"

#include <bit>

namespace farland {

using reflection::BaseType;

std::string FieldPlace::Path() const {
  std::string path = parent ? parent->Path() + "." : "";
  path += field->name()->string_view();
  if (entry >= 0) path += "[" + std::to_string(entry) + "]";
  return path;
}

bool WholeMessage::Gives(const FieldPlace& place) {
  if (!place.record) return true;
  // The index is taken before the push, so a record left out is still listed, and -1 matches none.
  const int met = static_cast<int>(_Records.size());
  _Records.push_back(place.Path());
  return met != _Without;
}

int64_t WholeMessage::Number(const FieldPlace&, BaseType type, const reflection::Enum*) {
  switch (type) {
    case BaseType::Bool:
    case BaseType::UType:
    case BaseType::UByte:
    case BaseType::Byte: return 1;
    case BaseType::Float: return std::bit_cast<uint32_t>(1.f);
    case BaseType::Double: return std::bit_cast<int64_t>(1.0);
    default: return _Number;
  }
}

}  // namespace farland
