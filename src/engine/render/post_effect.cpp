/*
 * Reads two colours from JSON into a profile and paints one of them as a soft frame around an
 * area. Decode builds the profile; a PostEffect shares it and may hold none, in which case
 * DrawVignette adds nothing.
 */
#include "engine/render/post_effect.h"

#include <numbers>

#include "engine/render/draw_list.h"
#include "engine/scene/layout.h"
#include "support/json.h"

namespace farland {

FARLAND_COMPONENT(PostEffect);

std::shared_ptr<PostProfile> PostProfile::Decode(std::string bytes, const std::string&) {
  // Text that does not parse becomes an empty Json, which is no object and so ends in the throw
  // below.
  const Json json = ParseJson(bytes).value_or(Json());
  const std::optional<Color> tint = Color::Parse(JsonGet<std::string>(json, "tint", "#ffffff"));
  const std::optional<Color> vignette = Color::Parse(JsonGet<std::string>(json, "vignette", "#00000000"));
  if (!json.is_object() || !tint || !vignette) throw std::runtime_error("not an object of colours");
  return std::make_shared<PostProfile>(PostProfile{*tint, *vignette});
}

void PostEffect::DrawVignette(DrawList& list, const Rect& area) const {
  if (!_Profile || _Profile->vignette.a <= 0) return;
  constexpr int kSegments = 24;
  // In half sizes of the area, a corner lies 1.414 out at 45 degrees, exactly on spoke 3 of 24.
  // With 12 segments it would face the middle of an edge, only 1.45 * cos 15° = 1.40 out, and stay
  // bare.
  constexpr float kInner = 0.7f, kOuter = 1.45f;  // the outer ring passes beyond the corners
  const Pixel clear = Pixel::From(_Profile->vignette.WithAlpha(0)), dark = Pixel::From(_Profile->vignette);
  const auto spoke = [&](int index) {
    const float angle = 2 * std::numbers::pi_v<float> * index / kSegments;
    return Vec2(std::cos(angle), std::sin(angle)) * area.Size() / 2.f;
  };

  const Vec2 center = area.Center();
  for (int i = 0; i < kSegments; ++i) {
    const Vec2 from = spoke(i), to = spoke((i + 1) % kSegments);
    list.AddQuad({}, {{{center + from * kInner, {}, clear},
                       {center + from * kOuter, {}, dark},
                       {center + to * kOuter, {}, dark},
                       {center + to * kInner, {}, clear}}});
  }
}

}  // namespace farland
