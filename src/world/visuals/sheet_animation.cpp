/*
 * Picks which part of a texture a quad shows by writing UV rectangles to its QuadRenderer. The
 * sheet classes turn a frame number into one tile through SetUV, so SheetView::Configure has to
 * run first: it finds the quad and the tile counts. Players add up time in OnFrame and work out
 * the frame from it, and SpriteAnimator adds the offset of its facing. AnimatedUVs slides the
 * rectangle instead, and WaterController sets quads up for it.
 */
#include "world/visuals/sheet_animation.h"

#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/scene/layout.h"
#include "support/numeric.h"
#include "support/portable_math.h"

namespace farland {

FARLAND_KEPT_COMPONENT(MaterialUVSetter,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(SheetUVAnimation,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(SpriteAnimator,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_KEPT_COMPONENT(AnimatedUVs2,
                       "a building block that a scene or a template may carry; none of the sample game's does");
FARLAND_COMPONENT(AnimatedUVs);
FARLAND_KEPT_COMPONENT(WaterController,
                       "a building block that a scene or a template may carry; none of the sample game's does");

void SheetView::Configure(LayoutReader& layout) {
  _Quad = Object().Get<QuadRenderer>();
  if (!_Quad) layout.Fail("needs a QuadRenderer before it");
  // At least one tile each way, because SetUV divides by both counts and takes a remainder by the
  // columns.
  _Tiles = glm::max(glm::ivec2(layout.Require<Vec2>("tiles")), 1);
  if (layout.Read("planeWidth", _PlaneWidth) && _Quad->GetSprite()) {
    const Vec2 tile = _Quad->GetSprite()->Size() / Vec2(_Tiles);
    // With a sprite of 256 by 128 in 4 by 4 tiles, a tile is 64 by 32, so a planeWidth of 2 makes
    // the quad 2 by 1.
    _Quad->SetSize(_PlaneWidth * tile / tile.x);
  }
  SetUV(0);
}

void SheetView::SetUV(int iIndex) {
  const Vec2 size = 1.f / Vec2(_Tiles);
  // V runs upward while frames run downward, hence the flipped row. With 4 by 2 tiles, index 5 is
  // column 1 of the lower row: corner (0.25, 0).
  const Vec2 corner = Vec2(iIndex % _Tiles.x, _Tiles.y - 1 - iIndex / _Tiles.x) * size;
  _Quad->SetUv({corner.x, corner.y, size.x, size.y});
}

void MaterialUVSetter::Configure(LayoutReader& layout) {
  SheetView::Configure(layout);
  SetUV(layout.Get("index", 0));
}

void SheetUVAnimation::Configure(LayoutReader& layout) {
  SheetView::Configure(layout);
  AnimationFrameCount = std::max(layout.Require<int>("frames"), 1);
  layout.Read("seconds", AnimationTime);
  layout.Read("speed", PlaySpeed);
  layout.Read("loop", IsLoop);
  layout.Read("autoStart", IsPlaying);
  layout.Read("billboard", UseBillboard);
}

void SheetUVAnimation::OnStart() {
  if (const auto camera = Camera::Main(); camera && UseBillboard) Object().SetRotation(camera->Object().Rotation());
}

void SheetUVAnimation::Play() {
  // A second Play while playing changes nothing. A run without loop stays playing on its last
  // frame, so it takes a Stop before Play starts it over.
  if (!std::exchange(IsPlaying, true)) ElapsedTime = 0;
}

void SheetUVAnimation::Stop() {
  IsPlaying = false;
  ElapsedTime = 0;
}

void SheetUVAnimation::OnFrame() {
  if (!IsPlaying) return;
  ElapsedTime += Clock::Delta() * PlaySpeed;
  int frame = TruncateToInt(ElapsedTime * static_cast<float>(AnimationFrameCount) / AnimationTime);
  if (frame >= AnimationFrameCount && IsLoop) {
    ElapsedTime = 0;
    frame = 0;
  }
  // Holds the last frame when not looping, and the first if a negative speed takes the time below
  // zero.
  ShowFrame(std::clamp(frame, 0, AnimationFrameCount - 1));
}

void SpriteAnimator::Configure(LayoutReader& layout) {
  SheetUVAnimation::Configure(layout);
  _Starts = layout.Require<std::vector<int>>("starts");
  if (_Starts.size() != 5) layout.Fail("needs five 'starts'");
}

void SpriteAnimator::ShowFrame(int frame) {
  float heading = glm::degrees(Atan2(ViewDir.x, ViewDir.z));
  if (heading < 0) heading += 360;
  if (const auto camera = Camera::Main()) heading += ToEuler(camera->Object().LocalRotation()).y;
  // Eighths of a turn clockwise from up; 4 is down.
  const int eighth = CeilToInt((heading - 22.5f) / 45) % 8;
  // Eighths 5 to 7 reuse the tiles of 3 to 1, flipped in x. This replaces whatever local scale the
  // object had.
  Object().SetLocalScale({eighth > 4 ? -1 : 1, 1, 1});
  SetUV(_Starts[std::abs(eighth - 4)] + frame);
}

void AnimatedUVs2::Configure(LayoutReader& layout) {
  SheetView::Configure(layout);
  layout.Read("frames", _numOfAnimation);
  layout.Read("fps", _framePerSecond);
  layout.Read("oneShot", OneShot);
  layout.Read("twinkle", _twinkle);
  layout.Read("rotate", _rotate);
  const int startFrame = layout.Get("startFrame", 0);
  if (_framePerSecond > 0) _elapsedTime = static_cast<float>(startFrame) / _framePerSecond;
  SetUV(startFrame);
}

void AnimatedUVs2::SetLength(float length) {
  const Vec3 scale = Object().LocalScale();
  if (_PlaneWidth > 0) Object().SetLocalScale({length / _PlaneWidth, scale.y, scale.z});
}

void AnimatedUVs2::OnFrame() {
  // Twinkling flips visibility each frame. Hidden frames return before the clock moves, so a
  // twinkling sheet plays at about half its rate.
  _Quad->SetEnabled(!_twinkle || !_Quad->Enabled());
  if (!_Quad->Enabled()) return;
  _elapsedTime += Clock::Delta();
  int frame = TruncateToInt(_elapsedTime * _framePerSecond);
  if (frame >= _numOfAnimation) {
    if (OneShot) return Object().Destroy();
    _elapsedTime = 0;
    frame = 0;
  }
  SetUV(frame);
  if (_rotate) Object().SetLocalRotation(Object().LocalRotation() * FromEuler({90, 0, 0}));
}

void AnimatedUVs::Configure(LayoutReader& layout) { layout.Read("rate", uvAnimationRate); }

void AnimatedUVs::OnEnable() {
  _renderer = Object().Get<QuadRenderer>();
  oldOffset = _renderer->Uv();
}

void AnimatedUVs::OnDisable() {
  if (_renderer) _renderer->SetUv(oldOffset);
}

void AnimatedUVs::OnLateFrame() {
  if (!_renderer) return;
  const Rect uv = _renderer->Uv();
  // Wrapping keeps the offset from growing and losing precision, and serves negative rates too: 0
  // less 0.1 becomes 0.9.
  const Vec2 offset = glm::fract(uv.Min() + uvAnimationRate * Clock::Delta());
  _renderer->SetUv({offset.x, offset.y, uv.width, uv.height});
}

void WaterController::Configure(LayoutReader& layout) {
  const auto waterColor = layout.Get("waterColor", Color{0.5f, 0.5f, 0.5f, 1});
  const auto waterTile = layout.Get("waterTile", Vec2(0.1f));
  const auto moveDirection = layout.Get("moveDirection", Vec2(1, 0));
  const SpritePtr waterTex = ReadSprite(layout, "waterTex");
  for (const auto& surface : layout.Require<std::vector<Ref<QuadRenderer>>>("renderers")) {
    const QuadRenderer::Corners& corners = surface->GetCorners();
    const Vec2 repeats = Vec2(glm::distance(corners[0], corners[1]), glm::distance(corners[0], corners[3])) * waterTile;
    if (waterTex) surface->SetSprite(waterTex);
    surface->SetColor(waterColor);
    surface->SetUv({0, 0, repeats.x, repeats.y});
    // Moving the UV window one way moves the picture the other, hence the minus. The product turns
    // units a second into pictures a second. A newly added AnimatedUVs saves the rectangle set
    // just above as the one to restore.
    surface->Object().GetOrAdd<AnimatedUVs>().uvAnimationRate = -moveDirection * waterTile;
  }
}

}  // namespace farland
