#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/rx/subject.h"
#include "engine/scene/component.h"

namespace farland {

class BoxCollider;

// Where the boxes that a probe touches can be: each comes nearer the center than the extent on every axis.
struct ProbeReach {
  static constexpr float kEverywhere = std::numeric_limits<float>::infinity();

  Vec3 Center{0};
  Vec3 Extent{kEverywhere};
};

// A shape that rays hit and probes touch while it is enabled and active. Nothing is ever pushed or blocked.
class Collider : public Component {
  // Physics' own, on the first cache line, which a move's notice reads anyway.
  friend class Physics;
  uint32_t _Slot = 0;

 public:
  // Told of the other collider after a fixed step. A contact also ends when the other is disabled.
  Subject<Ref<Collider>> ContactBegan;
  Subject<Ref<Collider>> ContactEnded;

  // How far along a ray of unit direction the shape begins. A ray that starts inside misses it.
  virtual std::optional<float> Intersect(const Ray& ray) const = 0;

  // A probe looks for contacts with the boxes in every fixed step. MayProbe is asked once, as the collider starts
  // running, so that a step asks IsProbe of the few that may probe rather than of every box.
  virtual bool MayProbe() const { return true; }
  virtual bool IsProbe() const { return false; }
  // A step tests only the boxes whose bounds come within the reach.
  virtual ProbeReach Reach() const { return {}; }
  virtual bool Touches(const Collider& /*box*/) const { return false; }
  virtual const BoxCollider* AsBox() const { return nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnWorldMoved() override;
};

// A box that turns and scales with its object. It may be flat.
class BoxCollider : public Collider {
 public:
  const Vec3& Center() const { return _Center; }
  void SetCenter(Vec3 center);
  const Vec3& Size() const { return _Size; }
  void SetSize(Vec3 size);

  void Configure(LayoutReader& layout) override;
  std::optional<float> Intersect(const Ray& ray) const override;
  bool MayProbe() const override { return false; }
  const BoxCollider* AsBox() const override { return this; }

  Vec3 WorldCenter() const { return Object().ToWorld(_Center); }
  Vec3 WorldHalfSize() const { return glm::abs(_Size * Object().Scale()) / 2.f; }

 protected:
  std::unique_ptr<Component> MakeCopy() const override { return std::make_unique<BoxCollider>(); }
  void TakeCopy(const Component& original, const ObjectCopies& copies) override;

 private:
  Vec3 _Center{0};
  Vec3 _Size{1};
};

// An upright probe that touches the boxes under its footprint, whatever their height. Rays pass through it.
class CapsuleCollider : public Collider {
 public:
  Vec3 Center{0};
  float Radius = 0.5f;

  void Configure(LayoutReader& layout) override;
  std::optional<float> Intersect(const Ray&) const override { return std::nullopt; }
  bool IsProbe() const override { return true; }
  ProbeReach Reach() const override;
  bool Touches(const Collider& other) const override;

 private:
  float WorldRadius() const;
};

// The endless level plane through its object, for rays from above.
class GroundCollider : public Collider {
 public:
  bool MayProbe() const override { return false; }
  std::optional<float> Intersect(const Ray& ray) const override;
};

}  // namespace farland
