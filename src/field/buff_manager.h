#pragma once

#include <cstdint>
#include <vector>

#include "data/state/ability_data.h"
#include "data/state/buff_info.h"
#include "data/state/record_store.h"
#include "foundation/singleton.h"

namespace farland {

// The buffs on the player's own character, by apply-ability index. It counts their seconds down, but one that reaches 0
// stays until a change with 0 arrives: only the server ends a buff.
class BuffManager : public SingletonClassWithoutDontDestroy<BuffManager> {
 public:
  using Ability = TBL::FLM_ApplyAbility::Ability;

  static constexpr int32_t kEndless = -1;

  // For a bonus that the client itself lists as an endless buff while it applies. Nothing outside the world.
  static void ShowStandingBuff(uint32_t buffIndex, bool shown);

  using BuffStore = RecordStore<int32_t, BuffInfo>;

  const BuffStore& BuffInfoDictionary() const { return _buffInfoDictionary; }
  // Those of the instance, or none while there is none.
  static const BuffDictionary& RunningBuffs();
  // After every change of a held buff and every step of its countdown: the store's own update notice.
  const Subject<Shared<BuffInfo>>& BuffSubject() const { return _buffInfoDictionary.Updated; }
  // After a change of its stacks, its uses or its children.
  const Subject<Shared<BuffInfo>>& BuffChildModifiedSubject() const { return _buffChildModifiedSubject; }

  void Init() { _buffInfoDictionary.Clear(); }
  // Adds or changes a buff; `remainTick` is in seconds, and 0 removes it.
  void Create(int32_t buffIndex, int32_t remainTick, std::vector<int32_t> childBuffs, uint8_t overlapCount,
              uint8_t lifeCount);
  // Keeps the record itself, unless its buff is held already.
  void Create(const Shared<BuffInfo>& buffInfo);
  void ChangeBuff(int32_t buffIndex, int32_t remainTick, std::vector<int32_t> childBuffs, uint8_t overlapCount,
                  uint8_t lifeCount);
  void UpdateBuff();

  Shared<BuffInfo> GetBuff(int32_t buffIndex) const;
  bool IsHavaBuffIndex(int32_t buffIndex) const { return _buffInfoDictionary.Contains(buffIndex); }
  bool IsHavaBuffByType(TBL::ApplyAbilityType applyAbilityType) const;
  // Absent, endless or in its last five seconds.
  bool IsNeedRefresh(int32_t buffIndex) const;
  static bool IsNeedPolyRefresh() { return false; }
  // Appends those that are still counting.
  void MakeBuffList(std::vector<int32_t>& list) const;

  // Whether an item is worn that the row asks for, if it asks for any.
  static bool IsBuffActivated(Checked<const Ability> data);
  int32_t GetAddFactor(const Ability& kAbility) const { return BuffInfo::GetAddFactor(_buffInfoDictionary, kAbility); }
  // What the held buffs add to the value of another ability row.
  int32_t AddValueAbilityIndex(uint32_t abilityIndex) const;
  // What a held buff gives now, with its stacks and children.
  AblilityData GetBuffAblityData(int32_t buffIndex) const;
  // What one stack with all its children would give, held or not.
  AblilityData GetBuffAblityTableData(int32_t buffIndex) const;

 private:
  void OnCreate() override;

  BuffStore _buffInfoDictionary;
  Subject<Shared<BuffInfo>> _buffChildModifiedSubject;
};

}  // namespace farland
