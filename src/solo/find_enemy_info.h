#pragma once

#include <functional>

namespace farland::solo {

class tiny_net_entity;

// Called once with the enemy found, or with null.
using DelegateFoundEnemy = std::function<void(tiny_net_entity*)>;

// A waiting enemy search. Records are recycled by the processor.
struct FindEnemyInfo {
  void Set(tiny_net_entity* caller_, int limitDistance_, bool includeItem_, DelegateFoundEnemy callback_) {
    caller = caller_, limitDistance = limitDistance_, includeItem = includeItem_, callback = std::move(callback_);
  }
  void Reset() { Set(nullptr, 0, false, nullptr); }

  tiny_net_entity* caller = nullptr;
  int limitDistance = 0;  // in nodes; below 1 the validity test has no radius
  bool includeItem = false;
  DelegateFoundEnemy callback;
};

}  // namespace farland::solo
