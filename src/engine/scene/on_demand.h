#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace farland {

struct LayoutNode;

// Stands in a scene for an included layout whose root says `onDemand="true"`, at the place where it is included, so
// that nothing of it is built until something asks for it by the component at its root. The stand-in is an inactive
// object; building puts the layout in its place, starts it at once and lets the stand-in go.
class OnDemandLayout : public Component {
 public:
  // Builds the waiting layout whose root carries that component; null when none waits.
  static SceneObject* Build(std::string_view component);
  static bool Waits(std::string_view component);
  // Those that wait, in the order of their scene.
  static std::vector<Ref<OnDemandLayout>> Waiting();

  // The root as its file writes it, to read what it says before it is built.
  const LayoutNode& Root() const;
  SceneObject& Build();

  // The attribute `layout`, the key of the waiting file.
  void Configure(LayoutReader& reader) override;

 private:
  std::string _Layout;
};

}  // namespace farland
