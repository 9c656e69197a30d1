#pragma once

#include "engine/render/particle_columns.h"
#include "engine/render/renderer.h"

namespace farland {

// Throws off small sprites that face the camera. It plays whenever it is enabled, unless `autoPlay="false"`.
// The settings are attributes of the same names; a range is "least most", or one number.
class ParticleEmitter : public Renderer {
 public:
  // What each frame reads comes first, then what drawing reads, then what only a new particle reads.
  struct Settings {
    float gravity = 0;
    float drag = 0;
    float rate = 0;      // per second
    int burst = 0;       // at the start of each round
    float duration = 1;  // of a round
    bool loop = false;
    bool worldSpace = false;  // they stay behind when the object moves
    float growth = 1;         // the factor that the size has reached at the end
    SpritePtr sprite;         // a soft dot when absent
    Color startColor;
    Color endColor = kWhite.WithAlpha(0);
    Vec2 lifetime{1};
    Vec2 speed{1};
    Vec2 size{0.2f};     // width in world units
    Vec2 spin{0};        // degrees per second
    float spread = 180;  // degrees away from the object's up axis
    Vec3 area{0};        // radii of the ellipsoid in which they start
  };

  ParticleEmitter();

  Settings& GetSettings() { return _Settings; }
  // Starts a round, unless one is under way.
  void Play();
  // The particles in flight live on.
  void Stop() { _Emitting = false; }
  void Clear();
  void Restart();
  bool IsEmitting() const { return _Emitting; }
  size_t ParticleCount() const { return _Particles.Size(); }

  float Reach() const override;
  void Draw(DrawList& list, const View& view, const Color& tint) const override;
  void Configure(LayoutReader& reader) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void Emit(float seconds);
  void Spawn();
  Vec3 RandomDirection(float spreadDegrees);
  // About as many as can be in flight at once.
  size_t ExpectedCount() const;

  // A frame that only moves the particles reads the emitter's first and third cache lines; drawing reads its
  // first four. The round's clock shares the second line with the renderer's colour, where only emitting reads it.
  float _Time = 0;
  float _Owed = 0;  // particles that are due and not yet made
  ParticleColumns _Particles;
  bool _Emitting = false;
  bool _AutoPlay = true;
  Settings _Settings;
};

}  // namespace farland
