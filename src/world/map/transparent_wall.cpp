/*
 * Puts the configured material on a wall's renderer at start, keeps the original, and gives it
 * back five seconds later as the component removes itself.
 */
#include "world/map/transparent_wall.h"

#include "engine/render/renderer.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(TransparentWall, "for a map's walls, which the sample maps have none of");

void TransparentWall::Configure(LayoutReader& layout) {
  if (layout.Has("seeThrough")) _TransparentMtrl.emplace().Read(layout, "seeThrough");
}

void TransparentWall::OnStart() {
  _Mr = Object().GetInChildren<Renderer>();
  // With no renderer or no `seeThrough` attribute nothing is saved, so the later restore is
  // skipped.
  if (_Mr && _TransparentMtrl) {
    _OriginMtrl = _Mr->GetMaterial();
    _Mr->SetMaterial(*_TransparentMtrl);
  }
  StartRoutine(EndLater());
}

Routine TransparentWall::EndLater() {
  co_await Seconds(5);
  DestroyTransparentWall();
}

void TransparentWall::DestroyTransparentWall() {
  if (_Mr && _OriginMtrl) _Mr->SetMaterial(*_OriginMtrl);
  DestroyComponent();
}

}  // namespace farland
