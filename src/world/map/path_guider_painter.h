#pragma once

#include "engine/scene/control.h"
#include "foundation/singleton.h"

namespace farland {

// The arrows at the player's feet: one toward a quest's goal, one toward the end of a guided walk. Only one shows.
class PathGuiderPainter : public SingletonClassWithoutDontDestroy<PathGuiderPainter> {
 public:
  void Draw(Vec3 position, bool isMapMove);
  // The other arrow comes back, if it is wanted.
  void Erase(bool isMapMove);
  // The arrows follow `parent` from now on.
  void Attach(SceneObject& parent);

 private:
  void OnCreate() override;
  void OnLateFrame() override { PlaceArrows(); }
  void OnDisable() override;

  void PlaceArrows();

  Control<SceneObject> _GuiderArrow{this, "QuestArrow"};
  Control<SceneObject> _MapGuiderArrow{this, "MapArrow"};
  Ref<SceneObject> _Bearer;
  Vec3 _destinationPos{0};
  bool _isQuestMove = false;
  bool _isMapMove = false;
};

}  // namespace farland
