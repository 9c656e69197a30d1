#include "field/npc_taps.h"

#include <unordered_map>

namespace farland {

namespace {

// Filled before main starts, by the features' own files; read only afterwards.
std::unordered_map<TBL::UnitType, NpcTapAnswer>& Answers() {
  static std::unordered_map<TBL::UnitType, NpcTapAnswer> answers;
  return answers;
}

}  // namespace

bool RegisterNpcTap(TBL::UnitType kind, NpcTapAnswer answer) { return Answers().emplace(kind, answer).second; }

NpcTapAnswer FindNpcTap(TBL::UnitType kind) {
  const auto found = Answers().find(kind);
  return found == Answers().end() ? nullptr : found->second;
}

}  // namespace farland
