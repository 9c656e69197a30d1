#pragma once

#include <cstddef>
#include <map>
#include <memory>

#include "engine/render/texture.h"

namespace farland {

// What a graphics device holds for the textures that it has been shown: made when it first meets one, brought up to
// date with the writes that wait on it, and let go once the texture is gone. `Held` is the device's own handle.
template <class Held>
class DeviceTextures {
 public:
  // Lets go of what belongs to textures that are gone. Call before each list.
  void Sweep() {
    std::erase_if(_Held, [&](const auto& entry) {
      if (!entry.first.expired()) return false;
      _Bytes -= entry.second.bytes;
      return true;
    });
  }

  // The device's handle for the texture, made by `make(texture)`; each waiting write is handed to `write(held, patch)`.
  template <class Make, class Write>
  Held& Upload(const std::shared_ptr<Texture>& texture, Make&& make, Write&& write) {
    auto entry = _Held.find(texture);
    if (entry == _Held.end()) {
      const size_t bytes =
          static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()) * sizeof(Pixel);
      entry = _Held.emplace(texture, Entry{make(*texture), bytes}).first;
      _Bytes += bytes;
    }
    for (const Texture::Patch& patch : texture->TakePatches()) write(entry->second.held, patch);
    return entry->second.held;
  }

  void Clear() {
    _Held.clear();
    _Bytes = 0;
  }

  // What the device holds for them, counted as four bytes a pixel.
  size_t Bytes() const { return _Bytes; }
  size_t Count() const { return _Held.size(); }

 private:
  struct Entry {
    Held held;
    size_t bytes;
  };

  std::map<std::weak_ptr<Texture>, Entry, std::owner_less<>> _Held;
  size_t _Bytes = 0;
};

}  // namespace farland
