#pragma once

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace farland {

static_assert(std::endian::native == std::endian::little);

template <class T>
std::string ToLittleEndian(T value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// Throws std::out_of_range when the bytes end too soon.
template <class T>
T FromLittleEndian(std::string_view bytes, size_t offset = 0) {
  if (offset + sizeof(T) > bytes.size()) throw std::out_of_range("read past the end of a frame");
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

}  // namespace farland
