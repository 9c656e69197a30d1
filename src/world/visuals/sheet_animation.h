#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace farland {

class QuadRenderer;

// The base of what shows one tile of a sheet on the QuadRenderer of its object. Frames run from the top left, row by
// row. Attributes: `tiles="columns rows"`, and `planeWidth`, which gives the quad that width and a tile's shape.
class SheetView : public Component {
 public:
  void SetUV(int iIndex);
  void Configure(LayoutReader& layout) override;

 protected:
  Ref<QuadRenderer> _Quad;
  float _PlaneWidth = 0;

 private:
  glm::ivec2 _Tiles{1};
};

// Shows the tile `index` for good.
class MaterialUVSetter : public SheetView {
 public:
  void Configure(LayoutReader& layout) override;
};

// Plays a sheet. Attributes: `frames`, `seconds` (for all of them), `speed`, `loop`, `autoStart`, `billboard`.
class SheetUVAnimation : public SheetView {
 public:
  void Play();
  void Stop();
  void Configure(LayoutReader& layout) override;

 protected:
  virtual void ShowFrame(int frame) { SetUV(frame); }

 private:
  void OnStart() override;
  void OnFrame() override;

  int AnimationFrameCount = 1;
  float AnimationTime = 1;
  float PlaySpeed = 1;
  float ElapsedTime = 0;
  bool IsLoop = true;
  bool IsPlaying = true;
  bool UseBillboard = true;
};

// The same for something that faces eight ways, of which the left three mirror the right.
// `starts` lists the first frames of down, down right, right, up right and up.
class SpriteAnimator : public SheetUVAnimation {
 public:
  void SetAngle(Vec3 kDirection) { ViewDir = kDirection; }
  void Configure(LayoutReader& layout) override;

 private:
  void ShowFrame(int frame) override;

  std::vector<int> _Starts;
  Vec3 ViewDir{0};
};

// Plays a sheet at a rate, for sparks and beams.
// Attributes: `frames`, `fps`, `startFrame`, `oneShot` (its object goes in the end), `twinkle`, `rotate`.
class AnimatedUVs2 : public SheetView {
 public:
  // Stretches a plane to that many units.
  void SetLength(float length);
  void Configure(LayoutReader& layout) override;

 private:
  void OnFrame() override;

  int _numOfAnimation = 1;
  float _framePerSecond = 10;
  float _elapsedTime = 0;
  bool OneShot = false;
  bool _twinkle = false;
  bool _rotate = false;
};

// Scrolls the picture of its QuadRenderer by `rate` pictures a second, and puts it back when disabled.
class AnimatedUVs : public Component {
 public:
  void Configure(LayoutReader& layout) override;

  Vec2 uvAnimationRate{1, 0};

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

  Ref<QuadRenderer> _renderer;
  Rect oldOffset;
};

// Makes water of the QuadRenderers named in `renderers`: tinted, tiled by their size, and flowing.
// Attributes: `waterColor`, `waterTile` (pictures to a unit), `moveDirection` (units a second), `waterTex`.
class WaterController : public Component {
 public:
  void Configure(LayoutReader& layout) override;
};

}  // namespace farland
