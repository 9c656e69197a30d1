#include "engine/physics/physics.h"

#include <algorithm>
#include <utility>

#include "engine/scene/engine.h"

namespace farland {
namespace {

bool IsRunning(const Ref<Collider>& collider) { return collider && collider->IsActiveAndEnabled(); }

// An earlier notice may have disabled or destroyed either side.
void Tell(const Ref<Collider>& collider, Subject<Ref<Collider>> Collider::*notice, const Ref<Collider>& other) {
  if (IsRunning(collider) && other) ((*collider).*notice).Emit(other);
}

}  // namespace

Physics::Physics() {
  Engine::Current().On(Phase::FixedStep).Subscribe(this, [this] { _ReportContacts(); });
}

std::optional<RayHit> Physics::Raycast(Ray ray, float maxDistance, uint32_t layerMask) {
  ray.direction = Normalized(ray.direction);
  std::optional<RayHit> nearest;
  for (const Collider* collider : EngineLocal<Physics>()._Colliders) {
    if (!(layerMask >> collider->Object().Layer() & 1)) continue;
    const std::optional<float> distance = collider->Intersect(ray);
    if (!distance || *distance > maxDistance) continue;
    maxDistance = *distance;
    nearest = {collider->Object(), ray.At(*distance), *distance};
  }
  return nearest;
}

std::vector<Physics::Contact> Physics::_FindContacts() const {
  std::vector<Contact> contacts;
  for (Collider* probe : _Colliders) {
    if (!probe->IsProbe()) continue;
    for (Collider* other : _Colliders) {
      if (&other->Object() != &probe->Object() && probe->Touches(*other)) contacts.push_back({probe, other});
    }
  }
  return contacts;
}

// A crowd of units stands in the probe's way, so the two lists are compared through sorted keys, not pairwise.
void Physics::_ReportContacts() {
  const std::vector<Contact> before = std::exchange(_Contacts, _FindContacts());
  using Key = std::pair<const Collider*, const Collider*>;
  const auto sortedKeys = [](const std::vector<Contact>& contacts) {
    std::vector<Key> keys;
    keys.reserve(contacts.size());
    for (const Contact& contact : contacts) keys.emplace_back(contact.Probe.Get(), contact.Other.Get());
    std::ranges::sort(keys);
    return keys;
  };
  const auto report = [](const auto& contacts, const std::vector<Key>& except, auto notice) {
    for (const Contact& contact : contacts) {
      if (std::ranges::binary_search(except, Key{contact.Probe.Get(), contact.Other.Get()})) continue;
      Tell(contact.Other, notice, contact.Probe);
      Tell(contact.Probe, notice, contact.Other);
    }
  };
  report(before, sortedKeys(_Contacts), &Collider::ContactEnded);
  report(_Contacts, sortedKeys(before), &Collider::ContactBegan);
}

}  // namespace farland
