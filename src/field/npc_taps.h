#pragma once

#include <cstdint>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"

namespace farland {

// A tap on an NPC of some kind. The feature that answers the kind opens what the NPC offers (a shop, the crafting
// window, a gate's fares), and the field then stops the player beside it.
struct NpcTap {
  const TBL::FLM_Unit::Unit& npc;
  int32_t npcIndex;
  int32_t entityId;  // The NPC's entity in the map; 0 when the tap names only its kind.
};

using NpcTapAnswer = void (*)(const NpcTap& tap);

// True, so that a file can register in the initialiser of a constant. False, and the first answer stays, when the
// kind has one already.
bool RegisterNpcTap(TBL::UnitType kind, NpcTapAnswer answer);
// Null for a kind that no feature answers: a tap on it does nothing.
NpcTapAnswer FindNpcTap(TBL::UnitType kind);

}  // namespace farland

// Registers what a tap on an NPC of that kind does, beside the window that it opens:
//   FARLAND_NPC_TAP(UnitType_ShopNpc, tap) { ShopController::Instance()->OpenShop(tap.npcIndex, tap.entityId); }
#define FARLAND_NPC_TAP(Kind, tap)                                       \
  static void OnNpcTap_##Kind(const ::farland::NpcTap&);                 \
  [[maybe_unused]] static const bool kNpcTap##Kind =                     \
      ::farland::RegisterNpcTap(::farland::TBL::Kind, &OnNpcTap_##Kind); \
  static void OnNpcTap_##Kind([[maybe_unused]] const ::farland::NpcTap& tap)
