#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace farland {

struct RayHit {
  Ref<SceneObject> Object;
  Vec3 Point{0};
  float Distance = 0;
};

// Knows the running colliders, casts rays at them and reports their contacts.
class Physics : public Lifetime {
 public:
  Physics();

  // The nearest hit among the objects whose layer is in the mask.
  static std::optional<RayHit> Raycast(Ray ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                       uint32_t layerMask = ~0u);

 private:
  friend class BoxCollider;
  friend class Collider;

  struct Contact {
    Ref<Collider> Probe;
    Ref<Collider> Other;

    bool operator==(const Contact&) const = default;
  };

  // A box's world bounds, kept up to date as it moves, so that a probe reads them and not every box. The center is
  // not a number on a free slot; the radius, that of a sphere around the box, is negative while it is to be refitted.
  struct Footprint {
    Vec3 center{std::numeric_limits<float>::quiet_NaN()};
    float radius = std::numeric_limits<float>::quiet_NaN();

    bool Stale() const { return radius < 0; }
    bool Within(const ProbeReach& reach) const;
  };
  // What a refit reads, kept here so that it does not visit the component.
  struct Box {
    BoxCollider* collider = nullptr;
    SceneObject* object = nullptr;
    uint64_t order = 0;  // when it started running: contacts are listed in that order
    Vec3 center{0};
    Vec3 size{0};
  };

  void _Add(Collider& collider);
  void _Remove(Collider& collider);
  void _AddBox(BoxCollider& box);
  void _RemoveBox(BoxCollider& box);
  void _Reshape(const BoxCollider& box);
  // The box in that slot moved.
  void _Unfit(uint32_t slot);
  void _Refit();
  std::vector<Contact> _FindContacts();
  void _ReportContacts();

  std::vector<Collider*> _Colliders;
  std::vector<Collider*> _Probes;
  // By slot, which a box keeps while it runs.
  std::vector<Footprint> _Footprints;
  std::vector<Box> _Boxes;
  std::vector<uint32_t> _FreeSlots;
  std::vector<uint32_t> _Unfitted;
  // Boxes that share their object with another box, which hears of its moves alone.
  std::vector<uint32_t> _Unwatched;
  uint64_t _Started = 0;
  std::vector<Contact> _Contacts;
};

}  // namespace farland
