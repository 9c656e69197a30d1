/*
 * Stores for each skill the moment its cool time ends, on the unscaled clock, so the seconds left
 * are worked out when asked and nothing has to count down.
 */
#include "data/state/skill_manager.h"

#include <algorithm>

#include "engine/scene/clock.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_COMPONENT(SkillManager);

void SkillManager::Create(int32_t skillIndex, int32_t remainSec) {
  if (_skillItemInfoDictionary.Contains(skillIndex)) return;
  const double ready = Clock::Now(TimeKind::Unscaled) + remainSec;
  _skillItemInfoDictionary.Add(skillIndex, Share(SkillItemInfo{skillIndex, ready}));
}

std::optional<double> SkillManager::RemainCoolTime(int32_t skillIndex) const {
  const auto learned = _skillItemInfoDictionary.ValueOr(skillIndex);
  if (!learned) return std::nullopt;
  return std::max(learned->CoolTimeEndTime - Clock::UnscaledNow(), 0.0);
}

void SkillManager::ExtendCoolTime(int32_t skillIndex, double seconds) {
  if (const auto learned = _skillItemInfoDictionary.ValueOr(skillIndex)) {
    // At time 100 with an end at 110, a delay of 5 leaves 110, while one of 20 moves the end to
    // 120.
    learned->CoolTimeEndTime = std::max(learned->CoolTimeEndTime, Clock::UnscaledNow() + seconds);
  }
}

void SkillManager::SetReserve(int32_t skillIndex) {
  // Set before the emit, so that a listener of the subject already reads the new value from
  // ReserveIndex.
  _reserveIndex.Set(skillIndex);
  _skillReserveSubject.Emit(skillIndex);
}

void SkillManager::ResetWait() {
  SetReserve(0);
  WaitSkillReqTime = 0;
}

std::vector<int32_t> SkillManager::MakeSkillList() const {
  std::vector<int32_t> indexes;
  for (const auto& skill : _skillItemInfoDictionary.Values()) indexes.push_back(skill->Index);
  return indexes;
}

}  // namespace farland
