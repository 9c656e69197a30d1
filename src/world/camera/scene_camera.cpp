/*
 * Gives the listed cameras an empty culling mask and disables the listed canvases, then restores
 * both from masks saved beforehand.
 */
#include "world/camera/scene_camera.h"

#include "engine/canvas/canvas.h"
#include "engine/render/camera.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(SceneCamera);

void SceneCamera::Configure(LayoutReader& layout) {
  layout.Read("cameras", _Cameras);
  layout.Read("canvases", _Canvases);
}

void SceneCamera::CheckBackup() {
  // Saving again while the mode is on would record zeros, and the cameras would stay blank.
  if (!_CullingMasks.empty()) return;
  for (const Ref<Camera>& camera : _Cameras) _CullingMasks.push_back(camera->CullingMask());
}

void SceneCamera::ChangeToPowerSavingMode(bool flag) {
  CheckBackup();
  for (size_t i = 0; i < _Cameras.size(); ++i) _Cameras[i]->SetCullingMask(flag ? 0 : _CullingMasks[i]);
  for (const Ref<Canvas>& canvas : _Canvases) canvas->SetEnabled(!flag);
}

}  // namespace farland
