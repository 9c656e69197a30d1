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

void Physics::_ReportContacts() {
  const std::vector<Contact> before = std::exchange(_Contacts, _FindContacts());
  const auto report = [](const auto& contacts, const auto& except, auto notice) {
    for (const Contact& contact : contacts) {
      if (std::ranges::find(except, contact) != except.end()) continue;
      Tell(contact.Other, notice, contact.Probe);
      Tell(contact.Probe, notice, contact.Other);
    }
  };
  report(before, _Contacts, &Collider::ContactEnded);
  report(_Contacts, before, &Collider::ContactBegan);
}

}  // namespace farland
