/*
 * Draws a sprite as one projected quad, with a soft shadow beneath it and, where rare looks are
 * set, an outline under the picture and ember and flash tints over it. Changes of picture end in
 * PictureChanged, which keeps the watch and the kept reach in step. Whatever sets picture or
 * mirroring calls FrameChanged first, so that a bound ShownFrame does not claim a frame that is
 * gone. Draw expects a sprite; without one the reach is negative, and the painter passes the
 * renderer over.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/scene/layout.h"

namespace farland {
namespace {

constexpr float kOutlineWidth = 0.04f;  // world units
constexpr Vec2 kOutlineSteps[] = {{1, 0},  {0.7f, 0.7f},   {0, 1},  {-0.7f, 0.7f},
                                  {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}};
constexpr float kShadowOpacity = 0.45f;
constexpr Color kEmber = Color::Hex(0xFF8A3C);

using Corners = std::array<Vec2, 4>;

void Stamp(DrawList& list, const Brush& brush, const Corners& corners, const Color& color) {
  const Pixel pixel = Pixel::From(color);
  if (pixel.a != 0) list.AddPicture(brush, corners, pixel);
}

void Stamp(DrawList& list, const Brush& brush, const Corners& corners, const Color& color, Vec2 shift) {
  Stamp(list, brush, {corners[0] + shift, corners[1] + shift, corners[2] + shift, corners[3] + shift}, color);
}

// The disc flattens as the view levels out: at 64 pixels to a unit, radius 0.5 and forward.y of
// -0.5 give a rectangle of 64 by 32 pixels.
void DrawShadow(DrawList& list, const View& view, Vec3 origin, float radius, float alpha) {
  const Vec2 center = view.Project(origin);
  const Vec2 half = Vec2(1, std::abs(view.forward.y)) * (radius * view.PixelsPerUnit(view.Depth(origin)));
  list.AddRect({SoftDot().get()}, {center.x - half.x, center.y - half.y, 2 * half.x, 2 * half.y},
               kBlack.WithAlpha(kShadowOpacity * alpha));
}

}  // namespace

FARLAND_COMPONENT(SpriteRenderer);

void PictureWatch::Follow(SpriteRenderer& renderer) {
  if (_Renderer == &renderer) return;
  Stop();
  // The earlier watch must stop before the new link is made, since its Stop clears the renderer's
  // _Watch.
  if (renderer._Watch) renderer._Watch->Stop();
  renderer._Watch = this;
  _Renderer = &renderer;
  _Picture = renderer._Sprite.get();
}

void PictureWatch::Stop() {
  if (_Renderer) std::exchange(_Renderer, nullptr)->_Watch = nullptr;
  _Picture = nullptr;
}

SpriteRenderer::~SpriteRenderer() {
  if (_Watch) _Watch->Stop();
}

void SpriteRenderer::SetFlip(bool x, bool y) {
  FrameChanged();
  _FlipX = x;
  _FlipY = y;
}

void SpriteRenderer::SetSprite(SpritePtr sprite) {
  FrameChanged();
  _Sprite = std::move(sprite);
  PictureChanged();
}

void SpriteRenderer::ShowFrame(const SpritePtr& sprite, bool mirrored) {
  FrameChanged();
  if (_Sprite != sprite) {
    _Sprite = sprite;
    PictureChanged();
  }
  _FlipX = mirrored;
}

void SpriteRenderer::PictureChanged() {
  // The watch holds a bare pointer, so it has to change together with the handle that keeps the
  // sprite alive.
  if (_Watch) _Watch->_Picture = _Sprite.get();
  if (!_Sprite) {
    _Drawn = nullptr;
    return SetKeptReach(-1);
  }
  const Rect& bounds = _Sprite->Bounds();
  // Takes the farther side on each axis, so the radius holds for either flip: bounds from (-1,
  // -0.5) to (2, 3) give the length of (2, 3), about 3.6.
  SetKeptReach(glm::length(glm::max(glm::abs(bounds.Min()), glm::abs(bounds.Max()))));
}

// The mark for no picture passes unscaled, as a scale of 0 would make it a valid reach.
float SpriteRenderer::Reach() const { return _KeptReach < 0 ? -1 : _KeptReach * LargestScale(); }

std::pair<Vec3, Vec3> SpriteRenderer::Axes(const View& view) const {
  const SceneObject& object = Object();
  if (_Plane == SpritePlane::Object) return {object.Right(), object.Up()};
  if (_Plane == SpritePlane::Ground) return {object.Right(), object.Forward()};

  if (!object.LocallyRolled()) return {view.right, view.up};
  // Only the turned x axis is needed; the other is a quarter turn from it. A roll of 90 degrees
  // gives (0, 1), so across becomes the view's up and along its left.
  const Vec3 rolled = object.LocalRotation() * Vec3(1, 0, 0);
  return {view.right * rolled.x + view.up * rolled.y, view.up * rolled.x - view.right * rolled.y};
}

const Sprite& SpriteRenderer::Drawn(DrawList& list) const {
  if (_Drawn == _Sprite) return *_Sprite;
  Brush wanted = BrushFor(_Sprite);
  wanted.mayWait = true;
  // Leaves _Drawn as it is while the old picture stands in, so the next frame asks again.
  if (!list.Ready(wanted) && _Drawn && list.Placed(*_Drawn, wanted.shade)) return *_Drawn;
  _Drawn = _Sprite;
  return *_Sprite;
}

void SpriteRenderer::Draw(DrawList& list, const View& view, const Color& tint) const {
  const Vec3 origin = Object().Position(), scale = Object().Scale();
  auto [across, along] = Axes(view);
  across *= _FlipX ? -scale.x : scale.x;
  along *= _FlipY ? -scale.y : scale.y;

  const Sprite& picture = Drawn(list);
  const Vec2 low = picture.Bounds().Min(), high = picture.Bounds().Max();
  const Corners corners{
      view.Project(origin + across * low.x + along * low.y), view.Project(origin + across * high.x + along * low.y),
      view.Project(origin + across * high.x + along * high.y), view.Project(origin + across * low.x + along * high.y)};

  Color color = Tinted(tint);
  const Looks* looks = RareLooks();
  if (looks) color.a *= 1 - looks->dissolve;
  if (_Shadow > 0) DrawShadow(list, view, origin, _Shadow * std::abs(scale.x), color.a);
  Brush brush = BrushFor(_Sprite);
  brush.sprite = &picture;
  brush.mayWait = true;
  if (!looks) return Stamp(list, brush, corners, color);

  const Brush silhouette{&picture, Shade::Silhouette, Blend::Alpha, true};
  // Eight shifted silhouettes go down before the picture, which then covers all but their rim.
  if (looks->outline.a > 0) {
    const float width = kOutlineWidth * view.PixelsPerUnit(view.Depth(origin));
    const Color outline = looks->outline.WithAlpha(looks->outline.a * color.a);
    for (const Vec2& step : kOutlineSteps) Stamp(list, silhouette, corners, outline, step * width);
  }
  Stamp(list, brush, corners, color);
  // The glow doubles the dissolve but fades with the figure: from an opaque colour its alpha is
  // 0.375 at 0.25, 0.5 at 0.5 and 0.25 at 0.75.
  if (looks->dissolve > 0) {
    Stamp(list, silhouette, corners, kEmber.WithAlpha(std::min(2 * looks->dissolve, 1.f) * color.a));
  }
  if (looks->flash > 0) Stamp(list, silhouette, corners, kWhite.WithAlpha(looks->flash * color.a));
}

std::unique_ptr<Component> SpriteRenderer::MakeCopy() const { return std::make_unique<SpriteRenderer>(); }

void SpriteRenderer::TakeCopy(const Component& original, const ObjectCopies& copies) {
  FrameChanged();
  Renderer::TakeCopy(original, copies);
  const auto& from = static_cast<const SpriteRenderer&>(original);
  // Goes through SetSprite so that the copy works out its own reach.
  if (from._Sprite) SetSprite(from._Sprite);
  _Plane = from._Plane;
  _Shadow = from._Shadow;
  _FlipX = from._FlipX;
  _FlipY = from._FlipY;
}

void SpriteRenderer::Configure(LayoutReader& reader) {
  FrameChanged();
  Renderer::Configure(reader);
  if (SpritePtr sprite = ReadSprite(reader)) SetSprite(std::move(sprite));
  reader.Read("plane", _Plane);
  reader.Read("shadow", _Shadow);
  reader.Read("flipX", _FlipX);
  reader.Read("flipY", _FlipY);
}

}  // namespace farland
