#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <fmt/format.h>

namespace farland {

// The inputs that a target whose client lives on has run since its client last started, each a file in the folder that
// FARLAND_FUZZ_TRAIL names (none is kept while it is unset). A finding that the state left by the inputs before it
// helped to make, and that its input alone does not repeat, is repeated by running them all in their order:
//   build/fuzz/bin/fuzz_NAME FOLDER/*
// The folder holds no more than a client's life of inputs, since it is emptied each time the client starts.
class InputTrail {
 public:
  InputTrail() {
    if (const char* folder = std::getenv("FARLAND_FUZZ_TRAIL")) _Folder = folder;
  }

  void Restart() {
    _Count = 0;
    if (_Folder.empty()) return;
    std::filesystem::remove_all(_Folder);
    std::filesystem::create_directories(_Folder);
  }

  void Keep(const uint8_t* data, size_t size) {
    if (_Folder.empty()) return void(++_Count);
    std::ofstream(_Folder / fmt::format("{:08}", _Count++), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  // Inputs run since the client started.
  size_t Count() const { return _Count; }

 private:
  std::filesystem::path _Folder;
  size_t _Count = 0;
};

}  // namespace farland
