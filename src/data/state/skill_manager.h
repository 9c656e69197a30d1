#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/observable_map.h"
#include "foundation/singleton.h"
#include "support/shared_record.h"

namespace farland {

struct SkillItemInfo {
  int32_t Index = 0;
  double CoolTimeEndTime = 0;  // In unscaled time, which also runs during a pause.
};

// The skills that the character has learned, and the state of their use.
class SkillManager : public SingletonClassWithoutDontDestroy<SkillManager> {
 public:
  using Dictionary = ObservableMap<int32_t, Shared<SkillItemInfo>>;

  const Dictionary& SkillItemInfoDictionary() const { return _skillItemInfoDictionary; }
  bool IsLearned(int32_t skillIndex) const { return _skillItemInfoDictionary.Contains(skillIndex); }
  // Seconds until a learned skill is ready again, never below 0; none for a skill not learned.
  std::optional<double> RemainCoolTime(int32_t skillIndex) const;
  // A use puts `seconds` on a learned skill; a shorter delay never cuts a longer one that runs.
  void ExtendCoolTime(int32_t skillIndex, double seconds);
  // Every use that the server has accepted.
  const Subject<int32_t>& SkillUseSubject() const { return _skillUseSubject; }
  // The skill that the server is walking the character into range for; 0 for none. The subject also repeats a value.
  const Observable<int32_t>& ReserveIndex() const { return _reserveIndex; }
  const Subject<int32_t>& SkillReserveSubject() const { return _skillReserveSubject; }

  // A skill that is known already keeps its cool time.
  void Create(int32_t skillIndex, int32_t remainSec);
  void Use(int32_t skillIndex) { _skillUseSubject.Emit(skillIndex); }
  void SetReserve(int32_t skillIndex);
  // Forgets the reservation and the open request.
  void ResetWait();
  std::vector<int32_t> MakeSkillList() const;

  double WaitSkillReqTime = 0;  // Until this Clock::Now() a request is waiting for its answer.

 private:
  Dictionary _skillItemInfoDictionary;
  Subject<int32_t> _skillUseSubject;
  Subject<int32_t> _skillReserveSubject;
  Observable<int32_t> _reserveIndex;
};

}  // namespace farland
