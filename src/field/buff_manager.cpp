/*
 * Holds the buffs of the player's character and works out what they are worth. Server changes and
 * the client's own standing bonuses both enter through Create, which adds a record or hands over
 * to ChangeBuff. A timer recounts the remaining seconds, and listeners learn of changes through
 * the store's notices. The value queries combine a buff's own row with the rows of its children,
 * and may add bonuses that other held buffs grant to those rows.
 */
#include "field/buff_manager.h"

#include <algorithm>

#include "data/state/character_info.h"
#include "data/state/item_manager.h"
#include "data/tables/groups/apply_ability_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_manager.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "foundation/facts.h"
#include "world/targeting/attack_offers.h"

namespace farland {
namespace {

using Ability = BuffManager::Ability;

constexpr int32_t kRefreshSeconds = 6;

// Leaves out indices of 0 or below and those without a row, so callers may dereference each
// result. A child listed twice is kept twice and counts twice.
std::vector<Checked<const Ability>> RowsOf(const std::vector<int32_t>& children) {
  std::vector<Checked<const Ability>> rows;
  for (const int32_t child : children) {
    if (child <= 0) continue;
    if (const auto row = TableManager::GetApplyAbility(child)) rows.push_back(row);
  }
  return rows;
}

// A standing buff has no values of its own: it shows the sum that another store keeps.
const AblilityData* SumShownBy(int32_t buffIndex) {
  const TBL::FLM_Vars& vars = *TableManager::Vars();
  // Compares by value whatever the signedness, so a negative index cannot match a large unsigned
  // one from the table.
  const auto is = [&](auto index) { return std::cmp_equal(index, buffIndex); };
  if (const auto character = CharacterInfo::Instance()) {
    if (is(vars.PolyUpGarde_ApplyAbilityIndex)) return &character->PolyAblilityData;
    if (is(vars.Wicked_ApplyAbilityIndex) || is(vars.Kindness_ApplyAbilityIndex)) {
      return &character->TendTreeAblilityData;
    }
    if (is(vars.Item_Collection_ApplyAbilityIndex)) return &character->CollectionAblilityData;
    // The guild's store keeps the character's copy in step with its skills.
    if (is(vars.Guild_ApplyAbilityIndex)) return &character->GuildAblilityData;
  }
  return nullptr;
}

}  // namespace

FARLAND_COMPONENT(BuffManager);

void BuffManager::OnCreate() {
  // An object that did not become the instance leaves here, before it could register the lookup,
  // start a second countdown or hear the facts.
  if (Singleton::OnCreate(); !IsInstance()) return;
  EngineLocal<HeldBuffs>().Set(this, [this](int32_t abilityIndex) { return IsHavaBuffIndex(abilityIndex); });
  Every(this, 1, [this] { UpdateBuff(); });
  Hear<StandingBuffShown>(this, [](const StandingBuffShown& fact) { ShowStandingBuff(fact.buffIndex, fact.shown); });
}

const BuffDictionary& BuffManager::RunningBuffs() {
  // Static, because the function returns a reference that has to outlive the call.
  static const BuffDictionary kNone;
  const auto buffs = Instance();
  return buffs ? buffs->BuffInfoDictionary() : kNone;
}

void BuffManager::ShowStandingBuff(uint32_t buffIndex, bool shown) {
  // Hiding passes 0 seconds, which removes the buff if it is held and otherwise does nothing. The
  // constant 1 and 1 keep repeated calls from counting as a change of stacks.
  if (const auto buffs = Instance()) buffs->Create(static_cast<int32_t>(buffIndex), shown ? kEndless : 0, {}, 1, 1);
}

void BuffManager::Create(int32_t buffIndex, int32_t remainTick, std::vector<int32_t> childBuffs, uint8_t overlapCount,
                         uint8_t lifeCount) {
  if (IsHavaBuffIndex(buffIndex)) {
    return ChangeBuff(buffIndex, remainTick, std::move(childBuffs), overlapCount, lifeCount);
  }
  if (remainTick == 0) return;
  const auto buff = Share(BuffInfo{.ApplyAbilityIndex = buffIndex,
                                   .OverlapCount = overlapCount,
                                   .LifeCount = lifeCount,
                                   .ChildBuffList = std::move(childBuffs)});
  // The countdown starts before the record is stored, so nobody finds it in the store without its
  // time.
  buff->StartCountdown(remainTick);
  Create(buff);
}

// Fills in the table row if the caller left it empty. It stays null for an index without a row,
// which is why readers test Data. If the index is held already, the held record takes over the
// values and the given one is not stored.
void BuffManager::Create(const Shared<BuffInfo>& buffInfo) {
  const int32_t index = buffInfo->ApplyAbilityIndex;
  if (!buffInfo->Data) buffInfo->Data = TableManager::GetApplyAbility(index);
  if (_buffInfoDictionary.Add(index, buffInfo)) return;
  ChangeBuff(index, buffInfo->RemainTick(), buffInfo->ChildBuffList, buffInfo->OverlapCount, buffInfo->LifeCount);
}

void BuffManager::ChangeBuff(int32_t buffIndex, int32_t remainTick, std::vector<int32_t> childBuffs,
                             uint8_t overlapCount, uint8_t lifeCount) {
  // This shared copy keeps the record alive after Remove, for the last notice below.
  const Shared<BuffInfo> buff = _buffInfoDictionary.ValueOr(buffIndex);
  if (!buff) return;
  // Has to be worked out before the fields are overwritten. A new time alone does not count as a
  // modification.
  const bool modified =
      buff->OverlapCount != overlapCount || buff->LifeCount != lifeCount || buff->ChildBuffList != childBuffs;
  buff->ChildBuffList = std::move(childBuffs);
  buff->StartCountdown(remainTick);
  buff->OverlapCount = overlapCount;
  buff->LifeCount = lifeCount;

  // Listeners see the record with its final values, 0 seconds included, while it is still in the
  // store; the removal follows.
  _buffInfoDictionary.Updated.Emit(buff);
  if (remainTick == 0) _buffInfoDictionary.Remove(buffIndex);
  if (modified) _buffChildModifiedSubject.Emit(buff);
}

void BuffManager::UpdateBuff() {
  for (const auto& buff : _buffInfoDictionary.Values()) {
    // Skips endless buffs and those already at 0, so a buff that runs out is announced at 0 once
    // and not every second after.
    if (buff->RemainTick() < 1) continue;
    // RemainTime is the moment of the end on the unscaled clock, so late or missed ticks add no
    // drift. An end at 130.5 seen at 125.2 leaves 5 seconds.
    buff->SetRemainTick(std::max(0, TruncateToInt(buff->RemainTime - static_cast<float>(Clock::UnscaledNow()))));
    _buffInfoDictionary.Updated.Emit(buff);
  }
}

Shared<BuffInfo> BuffManager::GetBuff(int32_t buffIndex) const {
  return buffIndex < 0 ? nullptr : _buffInfoDictionary.ValueOr(buffIndex);
}

bool BuffManager::IsHavaBuffByType(TBL::ApplyAbilityType applyAbilityType) const {
  return _buffInfoDictionary.First([&](const auto& buff) {
    return buff->Data && buff->Data->ApplyAbilityType == applyAbilityType;
  }) != nullptr;
}

bool BuffManager::IsNeedRefresh(int32_t buffIndex) const {
  const auto buff = GetBuff(buffIndex);
  // With 6 seconds left the answer is no, with 5 it is yes.
  return !buff || buff->RemainTick() < kRefreshSeconds;
}

void BuffManager::MakeBuffList(std::vector<int32_t>& list) const {
  for (const auto& buff : _buffInfoDictionary.Values()) {
    if (buff->RemainTick() > 0) list.push_back(buff->ApplyAbilityIndex);
  }
}

// One matching item is enough when the row names several. Blank entries ask for nothing, and a row
// with only those is active. A missing row is not, nor is one that asks for an item while there is
// no ItemManager.
bool BuffManager::IsBuffActivated(Checked<const Ability> data) {
  if (!data) return false;
  const auto items = ItemManager::Instance();
  bool asksForItem = false;
  for (const TBL::ItemType type : data->EquipItemType) {
    if (type == TBL::ItemType{}) continue;
    if (items && items->IsItemEquipType(type)) return true;
    asksForItem = true;
  }
  return !asksForItem;
}

int32_t BuffManager::AddValueAbilityIndex(uint32_t abilityIndex) const {
  if (abilityIndex == 0) return 0;
  const auto bonusOf = [&](const Ability& row) {
    // An index listed twice in the row counts twice: an AddValue of 10 then gives 20.
    return row.AddValue * static_cast<int32_t>(std::ranges::count(row.AddValueAbilityIndex, abilityIndex));
  };
  int32_t sum = 0;
  for (const auto& buff : _buffInfoDictionary.Values()) {
    // An inactive parent takes its children out with it; under an active one, each child is still
    // checked for itself.
    if (!IsBuffActivated(buff->Data)) continue;
    sum += bonusOf(*buff->Data);
    for (const auto child : RowsOf(buff->ChildBuffList)) {
      if (IsBuffActivated(child)) sum += bonusOf(*child);
    }
  }
  return sum;
}

AblilityData BuffManager::GetBuffAblityData(int32_t buffIndex) const {
  // Standing buffs are answered first, so their sum is returned whether or not they are held.
  if (const AblilityData* sum = SumShownBy(buffIndex)) return *sum;
  AblilityData values;
  const auto buff = GetBuff(buffIndex);
  if (!buff) return values;
  auto rows = RowsOf(buff->ChildBuffList);
  if (buff->Data) rows.push_back(buff->Data);
  // A stack count of 0 still counts as one. The same number is applied to the children's rows.
  const int32_t overlap = std::max<int32_t>(1, buff->OverlapCount);
  for (const auto row : rows) {
    values.AddValueAblilityTy(row->AbilityType,
                              BuffInfo::GetAbilityValue(_buffInfoDictionary, row, row->AbilityType, overlap));
  }
  return values;
}

AblilityData BuffManager::GetBuffAblityTableData(int32_t buffIndex) const {
  auto rows = RowsOf(TableManager::GetChildBuffList(buffIndex));
  if (const auto root = TableManager::GetApplyAbility(buffIndex)) rows.push_back(root);
  AblilityData values;
  for (const auto row : rows) {
    // The table's value plus what held buffs add to this row: 50 with a bonus of 20 gives 70.
    // Stacks play no part.
    values.AddValueAblilityTy(row->AbilityType, row->AbilityValue + AddValueAbilityIndex(row->Index));
  }
  return values;
}

}  // namespace farland
