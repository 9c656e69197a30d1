/*
 * Turns an image's settings into a natural size for the layout and into calls on the painter.
 * Setters of the look, fill, grey and aspect ask for a redraw only when the value differs; a new
 * picture may also make the layout measure again. Paint sets the mask and grey first, then draws
 * the look, then the sprite or icon inside the padding.
 */
#include "engine/canvas/image.h"

#include <cmath>
#include <numbers>

#include "engine/canvas/painter.h"
#include "engine/canvas/styling.h"
#include "engine/canvas/text.h"
#include "engine/canvas/theme.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "engine/scene/object_copies.h"
#include "support/absent_error.h"
#include "support/log.h"

namespace farland {
namespace {

// An icon measures as a square of this side, but Paint scales it to whatever room it gets.
constexpr float kNaturalIconSize = 28;

struct SpriteLookup {
  Image::SpriteSource Find = [](const std::string& name) { return Resources::Load<Sprite>(name); };
};

// A wedge wider than a half turn is not convex, so it is drawn as two.
std::vector<Painter::Region> Wedge(Vec2 center, float turns, float direction) {
  // The edge runs through the centre at `turn`, counted from the top; `side` 1 keeps what lies
  // before it and -1 what lies after.
  const auto before = [&](float turn, float side) {
    const float angle = turn * 2 * std::numbers::pi_v<float>;
    const Vec2 normal = Vec2(std::cos(angle) * direction, std::sin(angle)) * side;
    return Painter::HalfPlane{normal, glm::dot(normal, center)};
  };
  // Planes in one region intersect, and the regions add up. With 0.25, right of centre and above
  // centre leave the top right quarter; with 0.75, the whole right half joins the bottom left
  // quarter.
  if (turns <= 0.5f) return {{before(0, -1), before(turns, 1)}};
  return {{before(0, -1)}, {before(0, 1), before(turns, 1)}};
}

std::vector<Painter::Region> MaskOf(Fill fill, float amount, Vec2 size) {
  const auto upTo = [](Vec2 normal, float limit) { return std::vector<Painter::Region>(1, {{normal, limit}}); };
  switch (fill) {
    case Fill::Left: return upTo({1, 0}, size.x * amount);
    // A region keeps the points whose product with the normal is at most the limit. At width 100
    // and amount 0.25 this is -x <= -75, so x from 75 on.
    case Fill::Right: return upTo({-1, 0}, size.x * (amount - 1));
    case Fill::Top: return upTo({0, 1}, size.y * amount);
    case Fill::Bottom: return upTo({0, -1}, size.y * (amount - 1));
    // Paint never asks for a mask with None, so only the radial fills arrive here; -1 mirrors the
    // wedge left to right.
    default: return Wedge(size / 2.0f, amount, fill == Fill::Radial ? 1 : -1);
  }
}

}  // namespace

void Image::InstallSpriteSource(SpriteSource source) { EngineLocal<SpriteLookup>().Find = std::move(source); }

void Image::Configure(LayoutReader& reader) {
  if (const auto look = reader.Get("look")) SetLook(*look);
  if (const auto icon = reader.Get("icon")) SetIcon(*icon);
  // Applied after the icon, so with both given the sprite replaces it, even when its name finds
  // nothing.
  if (const auto sprite = reader.Get("sprite")) LoadSprite(*sprite);
  // Behind a text, the colour is the text's.
  if (!Object().Peek<Text>()) SetColor(ReadThemeColor(reader, "color").value_or(kWhite));
  if (reader.Has("slice")) ReadInsets(reader, "slice", _Settings.Slice.emplace());
  using enum Fill;
  reader.Choose("fill", _Settings.FillKind,
                {{"left", Left},
                 {"right", Right},
                 {"top", Top},
                 {"bottom", Bottom},
                 {"radial", Radial},
                 {"radial-reverse", RadialReverse}});
  SetFillAmount(reader.Get("amount", 1.0f));
  reader.Read("keepAspect", _Settings.KeepAspect);
  reader.Read("grey", _Settings.Grey);
  JoinRect();
}

std::unique_ptr<Component> Image::MakeCopy() const { return std::make_unique<Image>(); }

void Image::TakeCopy(const Component& original, const ObjectCopies& copies) {
  Graphic::TakeCopy(original, copies);
  _Settings = static_cast<const Image&>(original)._Settings;
}

// The setters for sprites and icons all pass through here, each giving null or 0 for the other
// kind, which keeps the two exclusive.
void Image::SetPicture(SpritePtr sprite, char32_t icon) {
  const Vec2 before = NaturalSize();
  _Settings.Sprite = std::move(sprite);
  _Settings.Icon = icon;
  _Settings.MissingSprite.clear();
  Redraw();
  const LayoutRules& rules = Transform().Rules();
  // Swapping one 32 by 32 sprite for another needs only the redraw, and so does any swap in an
  // element whose width and height are both fixed.
  if (NaturalSize() != before && !(rules.Width && rules.Height)) Transform().InvalidateLayout();
}

void Image::SetSprite(SpritePtr sprite) { SetPicture(std::move(sprite), 0); }

void Image::ShowFrame(const SpritePtr& sprite, bool mirrored) {
  SetSprite(sprite);
  if (std::exchange(_Settings.Mirrored, mirrored) != mirrored) Redraw();
}

void Image::LoadSprite(const std::string& name) {
  SetSprite(name.empty() ? nullptr : EngineLocal<SpriteLookup>().Find(name));
  if (_Settings.Sprite || name.empty()) return;
  // Must follow SetSprite, which clears this name on its way through SetPicture.
  _Settings.MissingSprite = name;
  LogWarning("'{}' finds no picture '{}'", Object().Name(), name);
}

void Image::SetIcon(std::string_view name) {
  // An empty name gives 0, which means no icon; only a name unknown to the font gives no value.
  // The throw comes before any change, so the old picture stays.
  const std::optional<char32_t> icon = name.empty() ? 0 : Fonts::Current().FindIcon(name);
  if (!icon) throw AbsentError(fmt::format("names the unknown icon '{}'", name));
  SetPicture(nullptr, *icon);
}

void Image::SetLook(std::string_view name) {
  const Look* look = Theme::Current().FindLook(name);
  if (!look && name != "none") throw AbsentError(fmt::format("names the unknown look '{}'", name));
  if (std::exchange(_Settings.ThemeLook, look) != look) Redraw();
}

void Image::SetFill(Fill fill) {
  if (std::exchange(_Settings.FillKind, fill) != fill) Redraw();
}

void Image::SetFillAmount(float amount) {
  // A NaN fails the comparison and becomes 0.
  const float kept = amount > 0 ? std::min(amount, 1.0f) : 0;
  if (std::exchange(_Settings.Amount, kept) != kept) Redraw();
}

void Image::SetGrey(bool grey) {
  if (std::exchange(_Settings.Grey, grey) != grey) Redraw();
}

void Image::SetKeepAspect(bool keep) {
  if (std::exchange(_Settings.KeepAspect, keep) != keep) Redraw();
}

void Image::SetSlice(Insets slice) {
  _Settings.Slice = slice;
  Redraw();
}

Tween Image::FillTo(float amount, float seconds) {
  return TweenTo(
      this, amount, seconds, [this] { return _Settings.Amount; }, [this](float value) { SetFillAmount(value); });
}

void Image::SetNativeSize() {
  if (_Settings.Sprite) Transform().SetSize(_Settings.Sprite->Size());
}

Vec2 Image::NaturalSize() const {
  return _Settings.Sprite ? _Settings.Sprite->Size() : Vec2(_Settings.Icon ? kNaturalIconSize : 0);
}

float Image::ContentWidth() {
  const Vec2 natural = NaturalSize();
  const std::optional<float>& height = Transform().Rules().Height;
  // A 64 by 32 sprite in an element fixed at 16 high asks for 16 * 64 / 32 = 32 wide. The test on
  // natural.y also covers an image with no picture.
  return height && _Settings.KeepAspect && natural.y > 0 ? *height * natural.x / natural.y : natural.x;
}

float Image::ContentHeight(float width) {
  const Vec2 natural = NaturalSize();
  // The height shrinks with the width but does not grow past the natural one unless the width is
  // fixed: a 200 by 100 sprite gets 25 at width 50, and stays at 100 when offered 300.
  const bool follows = Transform().Rules().Width || width < natural.x;
  return follows && _Settings.KeepAspect && natural.x > 0 ? width * natural.y / natural.x : natural.y;
}

void Image::Paint(Painter& painter, Vec2 size) {
  // An empty fill hides the look as well as the picture, since the mask would cover both.
  if (Alpha() <= 0 || (_Settings.FillKind != Fill::None && _Settings.Amount <= 0)) return;
  if (_Settings.FillKind != Fill::None && _Settings.Amount < 1)
    painter.SetMask(MaskOf(_Settings.FillKind, _Settings.Amount, size));
  if (_Settings.Grey) painter.SetGrey();
  if (_Settings.ThemeLook)
    painter.DrawLook(*_Settings.ThemeLook, size, HasPicture() ? kWhite.WithAlpha(Alpha()) : GetColor());

  // A picture alone is a background; over a look it is content, and keeps within the padding.
  const Insets padding = _Settings.ThemeLook ? Transform().Rules().Padding : Insets();
  const Rect area{padding.Left, padding.Top, size.x - padding.Total().x, size.y - padding.Total().y};
  if (_Settings.Sprite) PaintSprite(painter, area);
  if (_Settings.Icon) {
    const float side = std::min(area.width, area.height);
    // The glyph's square is centred in the area, and its origin lies on the square's left edge,
    // kIconBaseline of a side below the top. In a 40 by 24 area the side is 24 and the origin 12
    // left of the centre.
    painter.DrawGlyph(Typeface::Icons, _Settings.Icon, side, area.Center() + side * Vec2(-0.5f, kIconBaseline - 0.5f),
                      GetColor());
  }
}

void Image::PaintSprite(Painter& painter, const Rect& area) const {
  const Sprite::Border& own = _Settings.Sprite->Borders();
  // A slice set to all zeros still overrides the sprite's own borders and so selects the plain
  // drawing below, the only path that heeds KeepAspect and Mirrored.
  const Insets slice = _Settings.Slice.value_or(Insets{own.top, own.right, own.bottom, own.left});
  if (slice != Insets()) return painter.DrawSliced(*_Settings.Sprite, area, slice, GetColor());

  const Vec2 zoom = area.Size() / _Settings.Sprite->Size();
  // A 64 by 32 sprite in a 128 by 128 area has zooms 2 and 4; the smaller gives 128 by 64, centred
  // with 32 free above and below.
  const Vec2 size = _Settings.KeepAspect ? _Settings.Sprite->Size() * std::min(zoom.x, zoom.y) : area.Size();
  const Vec2 corner = area.Center() - size / 2.0f;
  painter.DrawSprite(_Settings.Sprite.get(), {corner.x, corner.y, size.x, size.y}, GetColor(),
                     _Settings.Mirrored ? Rect{1, 0, -1, 1} : Rect{0, 0, 1, 1});
}

}  // namespace farland
