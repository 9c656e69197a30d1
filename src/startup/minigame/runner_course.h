#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

// What moves in the runner game. All of it stands still unless a run is on.
namespace farland {

class GravityBody;

// The runner. Its object also has a GravityBody and a SpriteRenderer.
class RunnerCharacterController : public Component {
 public:
  // Puts it a little above the ground, for a new run.
  void DropIn();
  void Configure(LayoutReader& reader) override;

 private:
  void OnCreate() override;
  void OnFrame() override;

  Ref<GravityBody> _rigidBody;
  float jumpPower = 10;
  float gravityValue = 3;
  std::vector<SpritePtr> running;  // the steps of its stride
  SpritePtr jump;
};

// Scrolls its children, which lie side by side, and carries the first to the end once it is out of sight. With
// `meshBase` they stay and their pictures scroll instead.
class RunnerGroundRotator : public Component {
 public:
  void Configure(LayoutReader& reader) override;

  float groundXScale = 7.2f;

 private:
  void OnFrame() override;
  void ScrollPictures();
  void ScrollPieces();

  bool meshBase = false;
  float slowly = 1;
};

class RunnerObstacle : public Component {
 public:
  // A hidden obstacle is free to be used again.
  void DeSpawn() { SetActive(false); }

 private:
  void OnFrame() override;
};

// Sends obstacles off from its own place: more kinds, at other intervals, as the score grows.
class RunnerObstacleCreator : public Component {
 public:
  void DespawnAll();
  void Configure(LayoutReader& reader) override;

 private:
  void OnFrame() override;
  float NextInterval(int score);
  void Spawn(int score);

  std::vector<std::string> obstaclePrefabs;
  std::map<std::string, std::vector<Ref<SceneObject>>> obstaclePool;
  float remainNextSpawn = 1.5f;
  int lastSelect = -1;
};

}  // namespace farland
