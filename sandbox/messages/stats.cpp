// Spending stat points.

#include <map>

#include "data/tables/groups/exp_table.h"
#include "data/tables/groups/vars_table.h"
#include "protocol/messages/growth.h"
#include "sandbox/field/field.h"
#include "sandbox/field/stats.h"
#include "sandbox/game/character_sheet.h"
#include "sandbox/game/handlers.h"

namespace farland::sandbox {
namespace {

// The pointer serves two ends: null tells the handler that the type is not a stat that points can
// raise, and otherwise the handler reads and raises the field through it. Wealth is the type that
// maps to StatCha.
int32_t* Allocated(STC_CHARACTER_SUB_INFO_NTFT& sheet, int32_t type) {
  switch (static_cast<TBL::AbilityType>(type)) {
    case TBL::AbilityType_Str: return &sheet.StatStr;
    case TBL::AbilityType_Dex: return &sheet.StatDex;
    case TBL::AbilityType_Int: return &sheet.StatInt;
    case TBL::AbilityType_Con: return &sheet.StatCon;
    case TBL::AbilityType_Wis: return &sheet.StatWis;
    case TBL::AbilityType_Wealth: return &sheet.StatCha;
    default: return nullptr;
  }
}

}  // namespace

SANDBOX_HANDLER(CTS_CHARACTER_STAT_UP_REQ, call, request) {
  Character& character = call.Player();
  STC_CHARACTER_SUB_INFO_NTFT& sheet = SheetOf(character);
  const auto level = call.world.Table<TBL::FLM_Exp::RootObject>().Exp.Find(character.level);
  const int32_t pointItem = call.world.Vars().LevelBonusPoint_ItemIndex;

  std::map<int32_t, int64_t> raised;
  int64_t spent = 0;
  for (const auto& stat : request.UpStatInfoList()) {
    // Counts must be positive one by one; otherwise a negative entry could offset another one in
    // spent.
    Require(Allocated(sheet, stat.UpStatAbilityType()) && stat.UpStatCount() > 0, ErrorCode::State_Error);
    raised[stat.UpStatAbilityType()] += stat.UpStatCount();
    spent += stat.UpStatCount();
  }
  // One point item pays for one stat point. The lower bound also refuses an empty request.
  Require(spent > 0 && spent <= character.inventory.CountOf(pointItem), ErrorCode::State_Error);
  for (const auto& [type, count] : raised) {
    // The cap applies to the sum per stat: at 7 of at most 10, two entries of 2 add up to 11 and
    // are refused. A level without a table row has no cap.
    Require(!level || *Allocated(sheet, type) + count <= level->MaxStatPoint, ErrorCode::State_Error);
  }

  STC_CHARACTER_STAT_UP_ACKT answer{.StatItem = character.inventory.Pay(pointItem, spent)};
  for (const auto& [type, count] : raised) {
    int32_t& total = *Allocated(sheet, type);
    total += static_cast<int32_t>(count);
    answer.UpStatInfoList.push_back(UpStatInfoT{.UpStatAbilityType = type,
                                                .UpStatCount = static_cast<int16_t>(count),
                                                .UpStatTotCount = static_cast<int16_t>(total)});
  }
  call.Reply(answer);
  // Comes last, once the sheet holds the raised totals.
  RefreshStats(call.world, ActorOf(call.world, character));
}

}  // namespace farland::sandbox
