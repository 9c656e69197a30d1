#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace farland {

// The fuzzer's bytes as `count` texts, which a NUL byte parts (a NUL never stands in the texts that they stand for);
// those that the bytes lack are empty, and what lies beyond the last NUL belongs to the last.
inline std::vector<std::string> TextParts(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> parts(count);
  size_t part = 0;
  for (size_t at = 0; at < size; ++at) {
    if (data[at] == 0 && part + 1 < count) {
      ++part;
    } else {
      parts[part] += static_cast<char>(data[at]);
    }
  }
  return parts;
}

}  // namespace farland
