/*
 * Keeps the list of running colliders, answers raycasts from it and, in the fixed step, compares
 * the touching pairs with those of the step before to tell colliders what began and ended. Boxes
 * also get a slot with cached bounds. A move only marks the slot stale through _Unfit; _Refit
 * brings the bounds up to date before probes are matched against them.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <utility>

#include "engine/scene/engine.h"

namespace farland {
namespace {

bool IsRunning(const Ref<Collider>& collider) { return collider && collider->IsActiveAndEnabled(); }

// An earlier notice may have disabled or destroyed either side.
void Tell(const Ref<Collider>& collider, Subject<Ref<Collider>> Collider::*notice, const Ref<Collider>& other) {
  // The receiver has to be running, but the other side only has to exist, so a collider still
  // hears that a contact ended when the other was disabled.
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
    // The limit shrinks to the best hit so far, so farther hits drop out; at equal distance the
    // later collider wins.
    if (!distance || *distance > maxDistance) continue;
    maxDistance = *distance;
    nearest = {collider->Object(), ray.At(*distance), *distance};
  }
  return nearest;
}

void Physics::_Add(Collider& collider) {
  _Colliders.push_back(&collider);
  if (collider.MayProbe()) _Probes.push_back(&collider);
  if (auto* box = dynamic_cast<BoxCollider*>(&collider)) _AddBox(*box);
}

void Physics::_Remove(Collider& collider) {
  std::erase(_Colliders, &collider);
  std::erase(_Probes, &collider);
  if (auto* box = dynamic_cast<BoxCollider*>(&collider)) _RemoveBox(*box);
}

void Physics::_AddBox(BoxCollider& box) {
  if (_FreeSlots.empty()) {
    _FreeSlots.push_back(static_cast<uint32_t>(_Boxes.size()));
    _Boxes.emplace_back();
    _Footprints.emplace_back();
  }
  const uint32_t slot = box._Slot = _FreeSlots.back();
  _FreeSlots.pop_back();
  SceneObject& object = box.Object();
  _Boxes[slot] = {&box, &object, ++_Started, box.Center(), box.Size()};
  // An object has one listener for its moves. The first box takes that place; a further box is
  // listed as unwatched and refitted in every step instead.
  if (!object.WorldListener()) {
    object.SetWorldListener(&box);
  } else {
    _Unwatched.push_back(slot);
  }
  _Unfit(slot);
}

void Physics::_RemoveBox(BoxCollider& box) {
  const uint32_t slot = box._Slot;
  if (_Boxes[slot].object->WorldListener() == &box) _Boxes[slot].object->SetWorldListener(nullptr);
  std::erase(_Unwatched, slot);
  _Boxes[slot] = {};
  // The default footprint holds NaN, which fails the comparison in Within, so a free slot is no
  // candidate. It does not count as stale either, so a leftover entry in _Unfitted is skipped.
  _Footprints[slot] = {};
  _FreeSlots.push_back(slot);
}

void Physics::_Reshape(const BoxCollider& box) {
  _Boxes[box._Slot].center = box.Center();
  _Boxes[box._Slot].size = box.Size();
  _Unfit(box._Slot);
}

void Physics::_Unfit(uint32_t slot) {
  Footprint& footprint = _Footprints[slot];
  // A stale slot is already queued, so many moves between two steps cost one refit.
  if (footprint.Stale()) return;
  footprint.radius = -1;
  _Unfitted.push_back(slot);
}

void Physics::_Refit() {
  // As BoxCollider::WorldCenter and WorldHalfSize.
  const auto fit = [this](uint32_t slot) {
    const Box& box = _Boxes[slot];
    const Vec3 half = glm::abs(box.size * box.object->Scale()) / 2.f;
    _Footprints[slot] = {box.object->ToWorld(box.center), glm::length(half)};
  };
  for (const uint32_t slot : _Unwatched) fit(slot);
  for (const uint32_t slot : _Unfitted) {
    if (_Footprints[slot].Stale()) fit(slot);
  }
  _Unfitted.clear();
}

// The sphere's radius widens the reach on each axis, so the box's rotation does not matter. An
// extent of 0.5 and a radius of 1 give a limit of 1.5115.
bool Physics::Footprint::Within(const ProbeReach& reach) const {
  // A margin far above the rounding of the exact tests, so that only they decide.
  const Vec3 limit = (reach.Extent + radius) * 1.001f + 0.01f;
  return glm::all(glm::lessThan(glm::abs(center - reach.Center), limit));
}

std::vector<Physics::Contact> Physics::_FindContacts() {
  _Refit();
  std::vector<Contact> contacts;
  std::vector<std::pair<uint64_t, uint32_t>> near;  // start and slot of the boxes within a probe's reach
  for (Collider* probe : _Probes) {
    if (!probe->IsProbe()) continue;
    const ProbeReach reach = probe->Reach();
    near.clear();
    for (uint32_t slot = 0; slot < _Footprints.size(); ++slot) {
      if (_Footprints[slot].Within(reach)) near.emplace_back(_Boxes[slot].order, slot);
    }
    // Slots are reused, so their order says nothing about which box started first.
    std::ranges::sort(near);
    for (const auto& [order, slot] : near) {
      const Box& box = _Boxes[slot];
      if (box.object != &probe->Object() && probe->Touches(*box.collider)) contacts.push_back({probe, box.collider});
    }
  }
  return contacts;
}

// A crowd of units may stand in the probe's way, so the two lists are compared through sorted keys, not pairwise.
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
  // If a probe touched A and B before and touches B and C now, the contact with A ends, the one
  // with C begins and B causes no notice. Endings are told before beginnings.
  report(before, sortedKeys(_Contacts), &Collider::ContactEnded);
  report(_Contacts, sortedKeys(before), &Collider::ContactBegan);
}

}  // namespace farland
