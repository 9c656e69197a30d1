#pragma once

#include <utility>

#include "engine/scene/ref.h"

namespace farland {

// What a higher folder offers to a lower one that must reach it without naming it: one answer, the last offered, which
// ends with its owner. Keep one in EngineLocal, so that nothing outlives a test.
//   struct OfferedBagSelection : Offered<std::function<std::optional<BagSelection>()>> {};
//   EngineLocal<OfferedBagSelection>().Set(touches, [this] { return Selection(); });
//   if (const auto* selected = EngineLocal<OfferedBagSelection>().Get()) use((*selected)());
template <class Answer>
class Offered {
 public:
  // Takes the place of what was offered before.
  void Set(Owner owner, Answer answer) {
    _Owner = std::move(owner);
    _Answer = std::move(answer);
  }
  // Null while nothing is offered or its owner is gone.
  const Answer* Get() const { return _Owner ? &_Answer : nullptr; }
  explicit operator bool() const { return static_cast<bool>(_Owner); }

 private:
  Owner _Owner;
  Answer _Answer{};
};

}  // namespace farland
