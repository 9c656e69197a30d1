#pragma once

#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace farland {

// The upper half, with its sign. Of a message id, that is its system.
constexpr int16_t HIWORD(int32_t uiValue) { return static_cast<int16_t>(uiValue >> 16); }

// Writes `value` little-endian to the start of `bytes`.
template <std::integral T>
constexpr void GetBytes(T value, std::span<uint8_t> bytes) {
  if (bytes.size() < sizeof(T)) throw std::out_of_range("too few bytes for the value");
  for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(value >> 8 * i);
}

// The reverse of GetBytes.
template <std::integral T>
constexpr T FromBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() < sizeof(T)) throw std::out_of_range("too few bytes for the value");
  uint64_t value = 0;
  for (size_t i = 0; i < sizeof(T); ++i) value |= uint64_t{bytes[i]} << 8 * i;
  return static_cast<T>(value);
}

}  // namespace farland
