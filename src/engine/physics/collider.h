#pragma once

#include <optional>

#include "engine/rx/subject.h"
#include "engine/scene/component.h"

namespace farland {

class BoxCollider;

// A shape that rays hit and probes touch while it is enabled and active. Nothing is ever pushed or blocked.
class Collider : public Component {
 public:
  // Told of the other collider after a fixed step. A contact also ends when the other is disabled.
  Subject<Ref<Collider>> ContactBegan;
  Subject<Ref<Collider>> ContactEnded;

  // How far along a ray of unit direction the shape begins. A ray that starts inside misses it.
  virtual std::optional<float> Intersect(const Ray& ray) const = 0;

  // A probe looks for contacts with the other colliders in every fixed step.
  virtual bool IsProbe() const { return false; }
  virtual bool Touches(const Collider& /*other*/) const { return false; }
  // Cheaper than a cast, for a probe that meets every collider in each step.
  virtual const BoxCollider* AsBox() const { return nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A box that turns and scales with its object. It may be flat.
class BoxCollider : public Collider {
 public:
  Vec3 Center{0};
  Vec3 Size{1};

  void Configure(LayoutReader& layout) override;
  std::optional<float> Intersect(const Ray& ray) const override;
  const BoxCollider* AsBox() const override { return this; }

  Vec3 WorldCenter() const { return Object().ToWorld(Center); }
  Vec3 WorldHalfSize() const { return glm::abs(Size * Object().Scale()) / 2.f; }
};

// An upright probe that touches the boxes under its footprint, whatever their height. Rays pass through it.
class CapsuleCollider : public Collider {
 public:
  Vec3 Center{0};
  float Radius = 0.5f;

  void Configure(LayoutReader& layout) override;
  std::optional<float> Intersect(const Ray&) const override { return std::nullopt; }
  bool IsProbe() const override { return true; }
  bool Touches(const Collider& other) const override;
};

// The endless level plane through its object, for rays from above.
class GroundCollider : public Collider {
 public:
  std::optional<float> Intersect(const Ray& ray) const override;
};

}  // namespace farland
