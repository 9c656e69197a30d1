#include "tests/driver/device_stand_in.h"

namespace farland {

void DeviceStandIn::Draw(const DrawList& list) {
  _Textures.Sweep();
  for (const DrawList::Batch& batch : list.Batches()) {
    _Textures.Upload(
        batch.texture, [](const Texture&) { return Held{}; }, [](Held, const Texture::Patch&) {});
  }
}

}  // namespace farland
