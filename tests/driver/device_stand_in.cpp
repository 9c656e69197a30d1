/*
 * Keeps, for tests without a window, the writes that a window's device has not seen. Draw takes in
 * the patches of the textures that a frame uses and books them from the latest whole picture on;
 * HandOver writes them back and empties the book. Both share _Unseen, whose weak keys keep no
 * texture alive.
 */
#include "tests/driver/device_stand_in.h"

#include <utility>

namespace farland {
namespace {

bool CoversWhole(const Texture& texture, const Texture::Patch& patch) {
  return patch.x == 0 && patch.y == 0 && patch.bitmap.width == texture.Width() &&
         patch.bitmap.height == texture.Height();
}

}  // namespace

void DeviceStandIn::Draw(const DrawList& list) {
  _Textures.Sweep();
  std::erase_if(_Unseen, [](const auto& entry) { return entry.first.expired(); });
  for (const DrawList::Batch& batch : list.Batches()) {
    const Texture& texture = *batch.texture;
    _Textures.Upload(
        batch.texture, [](const Texture&) { return Held{}; },
        [&](Held, const Texture::Patch& patch) {
          if (CoversWhole(texture, patch)) {
            _Unseen[batch.texture] = {patch};
          } else if (const auto unseen = _Unseen.find(batch.texture); unseen != _Unseen.end()) {
            unseen->second.push_back(patch);
          }
        });
  }
}

void DeviceStandIn::HandOver() {
  for (auto& [weak, patches] : std::exchange(_Unseen, {})) {
    const std::shared_ptr<Texture> texture = weak.lock();
    if (!texture) continue;
    // Later writes must land over earlier ones, so the waiting patches come off first and go back
    // last.
    std::vector<Texture::Patch> waiting = texture->TakePatches();
    for (Texture::Patch& patch : patches) texture->Write(patch.x, patch.y, std::move(patch.bitmap));
    for (Texture::Patch& patch : waiting) texture->Write(patch.x, patch.y, std::move(patch.bitmap));
  }
}

}  // namespace farland
