/*
 * Holds pooled records of damage credit: one for a single entity, and one with a total and a list
 * of entries per entity. Freeing a record clears it before it goes back to the pool, so its next
 * user does not start with old damage. Release() clears a record without giving it back.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "foundation/mem_pool.h"

// Damage dealt to a monster, for sharing the credit.
namespace farland {

class Contribution : public MemPoolNode {
 public:
  void Release() {
    entityID = 0;
    damage = 0;
    time = 0;
  }
  void Free() override {
    Release();
    ReturnToPool();
  }
  std::string_view DebugMemPoolNode() const override { return "Contribution"; }

  int32_t entityID = 0;
  int64_t damage = 0;
  float time = 0;
};

struct PartyContributionInfo {
  int32_t entityID = 0;
  int64_t damage = 0;
};

class PartyContribution : public MemPoolNode {
 public:
  void Release() {
    totalDamage = 0;
    // clear() keeps the vector's storage, so a reused record can refill its list up to the earlier
    // size without allocating.
    contributionList.clear();
  }
  void Free() override {
    Release();
    ReturnToPool();
  }
  std::string_view DebugMemPoolNode() const override { return "PartyContribution"; }

  int64_t totalDamage = 0;
  std::vector<PartyContributionInfo> contributionList;
};

}  // namespace farland
