#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace farland::vessa {

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Bytes of every value, in an order that shows a piece moved out of place.
inline std::string Bytes(std::size_t count, int seed = 0) {
  std::string bytes(count, 0);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 13 + i / 256 + seed) % 256);
  return bytes;
}

}  // namespace farland::vessa
