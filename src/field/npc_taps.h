#pragma once

#include <cstdint>
#include <functional>

#include "data/tables/table_enums.h"
#include "data/tables/table_fwd.h"
#include "field/kind_answers.h"
#include "foundation/offered.h"

namespace farland {

// A tap on an NPC of some kind. The feature that answers the kind opens what the NPC offers (a shop, the crafting
// window, a gate's fares), and the field then stops the player beside it.
struct NpcTap {
  const TBL::FLM_Unit::Unit& npc;
  int32_t npcIndex;
  int32_t entityId;  // The NPC's entity in the map; 0 when the tap names only its kind.
};

using NpcTapAnswer = void (*)(const NpcTap& tap);

// Register gives true, so that a file can register in the initialiser of a constant. A tap on a kind that no feature
// answers does nothing.
using NpcTaps = KindAnswers<TBL::UnitType, NpcTapAnswer>;

// Fact: the player tapped an NPC, before the tap is answered. The quests tell the server of the talk with the NPC of
// the main quest under way, whose mark it shows, or hand a main quest whose goal is met back to the NPC that gave it.
struct NpcTapBegun {
  int32_t entityId;
  int32_t npcIndex;
  bool mainQuestMarked;
};

// Whether a talk with an NPC stands, as the quest talk offers it while it lives. A tap on an NPC with a quest to give
// or take opens its talk first: what the NPC's kind opens waits until the talk is over.
struct OfferedNpcTalk : Offered<std::function<bool()>> {};

// Fact: a tap on an NPC of the tables has been answered, whether or not a feature took its kind; the map closes.
struct NpcTapped {};

}  // namespace farland

// Registers what a tap on an NPC of that kind does, beside the window that it opens:
//   FARLAND_NPC_TAP(UnitType_ShopNpc, tap) { ShopController::Instance()->OpenShop(tap.npcIndex, tap.entityId); }
#define FARLAND_NPC_TAP(Kind, tap)                                          \
  static void OnNpcTap_##Kind(const ::farland::NpcTap&);                    \
  [[maybe_unused]] static const bool kNpcTap##Kind =                        \
      ::farland::NpcTaps::Register(::farland::TBL::Kind, &OnNpcTap_##Kind); \
  static void OnNpcTap_##Kind([[maybe_unused]] const ::farland::NpcTap& tap)
