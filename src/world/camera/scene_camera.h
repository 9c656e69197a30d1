#pragma once

#include <vector>

#include "foundation/singleton.h"

namespace farland {

class Camera;
class Canvas;

// Blanks the world in power-saving mode: the `cameras` and `canvases` that its layout names. What it does not name,
// such as the power-saving screen, stays.
class SceneCamera : public SingletonClassWithoutDontDestroy<SceneCamera> {
 public:
  // The masks that it restores are those of its first call.
  void ChangeToPowerSavingMode(bool flag);

  void Configure(LayoutReader& layout) override;

 private:
  void CheckBackup();

  std::vector<Ref<Camera>> _Cameras;
  std::vector<uint32_t> _CullingMasks;
  std::vector<Ref<Canvas>> _Canvases;
};

}  // namespace farland
