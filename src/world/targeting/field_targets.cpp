/*
 * Publishes one record of targets together with its orders, through an offer kept per engine, and
 * times the player's fight. Hold makes the offer; Held and Orders read it and give null when there
 * is none.
 */
#include "world/targeting/field_targets.h"

#include <utility>

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "foundation/offered.h"
#include "platform/screen_prompts.h"

namespace farland {

namespace {

// Targets is not owned, so the record must live as long as the owner given to Hold.
struct Holding {
  FieldTargets* Targets = nullptr;
  FieldOrders Orders;
};

struct HeldTargets : Offered<Holding> {};

}  // namespace

Checked<FieldTargets> FieldTargets::Held() {
  const Holding* holding = EngineLocal<HeldTargets>().Get();
  return holding ? holding->Targets : Checked<FieldTargets>();
}

Checked<const FieldOrders> FieldTargets::Orders() {
  const Holding* holding = EngineLocal<HeldTargets>().Get();
  return holding ? &holding->Orders : Checked<const FieldOrders>();
}

void FieldTargets::Hold(Owner owner, FieldOrders orders) {
  EngineLocal<HeldTargets>().Set(std::move(owner), Holding{.Targets = this, .Orders = std::move(orders)});
}

// Stores the end of the fight: at 100 with a wait of 5, it lasts until 105, and at 105 it is over.
void FieldTargets::UpdateLastBattleTime() { LastBattleTime = Clock::Now() + TableManager::Vars()->Battle_WaitTime; }

bool FieldTargets::CheckExistLastBattle(bool showMessage) const {
  if (Clock::Now() >= LastBattleTime) return false;
  if (showMessage) ShowMessage("Common_78");
  return true;
}

}  // namespace farland
