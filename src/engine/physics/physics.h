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
  friend class Collider;

  struct Contact {
    Ref<Collider> Probe;
    Ref<Collider> Other;

    bool operator==(const Contact&) const = default;
  };

  void _Add(Collider& collider) { _Colliders.push_back(&collider); }
  void _Remove(Collider& collider) { std::erase(_Colliders, &collider); }
  std::vector<Contact> _FindContacts() const;
  void _ReportContacts();

  std::vector<Collider*> _Colliders;
  std::vector<Contact> _Contacts;
};

}  // namespace farland
