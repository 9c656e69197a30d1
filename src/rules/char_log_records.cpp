/*
 * Builds the item and stat parts of log records and keeps the running auto-play record.
 * StartRecord, UseItemRecord and EndRecord share one session in engine-local storage, so they must
 * run in that order on the same engine.
 */
#include "rules/char_log_records.h"

#include "data/state/character_info.h"
#include "data/state/item_info.h"
#include "foundation/log_helper.h"
#include "rules/server_clock.h"
#include "support/numeric.h"

namespace farland {
namespace {

int64_t Unsigned(int64_t count) { return count < 0 ? -count : count; }

// The marker has to be tested before the sign is dropped. Otherwise -5 gives 5, and the marker
// gives the item's own count.
int64_t CountOr(int64_t count, int64_t countOfItem) {
  return count == FarlandLog::kCountOfItem ? countOfItem : Unsigned(count);
}

struct AutoPlaySession {
  std::shared_ptr<char_auto_play_record> record;
  DateTime start;
};

}  // namespace

namespace FarlandLog {

ItemInfo ItemInfo::Create(const farland::ItemInfo& item, int64_t item_count) {
  return {item.ItemSeq, item.ItemIndex, CountOr(item_count, item.ItemAmount), item.ItemLevel};
}

ItemInfo ItemInfo::Create(const ServerItemInfo& svrItem, int64_t item_count) {
  return {svrItem.ItemSeq(), svrItem.ItemIndex(), CountOr(item_count, svrItem.ItemCount()), svrItem.ItemLevel()};
}

// An update carries a change that may be negative, hence Unsigned. The level comes from the
// caller.
ItemInfo ItemInfo::Create(const UpdateItemInfo& svrItem, int64_t item_count, int32_t item_lv) {
  return {svrItem.ItemSeq(), svrItem.ItemIndex(), CountOr(item_count, Unsigned(svrItem.ItemAddCount())), item_lv};
}

StatInfo StatInfo::Create() {
  const CharacterInfo& character = *CharacterInfo::Instance();
  return {
      .str_up = character.GetAbility(TBL::AbilityType_Str),
      .int_up = character.GetAbility(TBL::AbilityType_Int),
      .dex_up = character.GetAbility(TBL::AbilityType_Dex),
      .wis_up = character.GetAbility(TBL::AbilityType_Wis),
      .con_up = character.GetAbility(TBL::AbilityType_Con),
      .wea_up = character.GetAbility(TBL::AbilityType_Wealth),
  };
}

}  // namespace FarlandLog

// Replaces a session still running, whose record is then dropped unsent.
void char_auto_play_record::StartRecord() {
  EngineLocal<AutoPlaySession>() = {std::make_shared<char_auto_play_record>(), Helpers::UtcNow()};
}

void char_auto_play_record::UseItemRecord(int32_t itemIndex, int32_t count) {
  auto& used = Checked(EngineLocal<AutoPlaySession>().record.get())->used_item_list;
  for (FarlandLog::AutoPlayUseItem& item : used) {
    // Uses of one item are summed: counts 2 and 3 leave a single entry of 5.
    if (item.item_index != itemIndex) continue;
    item.item_count += count;
    return;
  }
  used.push_back({itemIndex, count});
}

std::shared_ptr<char_auto_play_record> char_auto_play_record::EndRecord(bool send) {
  // Emptying the slot first makes a second EndRecord return null.
  const AutoPlaySession session = std::exchange(EngineLocal<AutoPlaySession>(), {});
  if (send && session.record) {
    // Holds the whole seconds since StartRecord, so 90.8 becomes 90. Without `send` it stays 0.
    session.record->remain_time = TruncateToInt(TotalSeconds(Helpers::UtcNow() - session.start));
    LogHelper::Instance()->SendLog(session.record);
  }
  return session.record;
}

}  // namespace farland
