#pragma once

#include <array>
#include <memory>

#include "engine/scene/component.h"

namespace farland {

class DrawList;

// The mood of a place: {"tint": "#ffeedd", "vignette": "#00001070"}.
struct PostProfile {
  static constexpr std::array kExtensions{".json"};
  static std::shared_ptr<PostProfile> Decode(std::string bytes, const std::string& path);

  Color tint = kWhite;
  Color vignette = kClear;
};

// Gives the camera on its object a profile, while it is enabled.
class PostEffect : public Component {
 public:
  const std::shared_ptr<const PostProfile>& Profile() const { return _Profile; }
  void SetProfile(std::shared_ptr<const PostProfile> profile) { _Profile = std::move(profile); }

  Color Tint() const { return _Profile ? _Profile->tint : kWhite; }
  void DrawVignette(DrawList& list, const Rect& area) const;

 private:
  std::shared_ptr<const PostProfile> _Profile;
};

}  // namespace farland
