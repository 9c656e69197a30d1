/*
 * Works out a base number changed by an ordered list of modifiers and keeps the result until an
 * input changes. Edits to the list empty the cache. A write to the public BaseValue is noticed by
 * comparison on the next read.
 */
#include "field/character_stat.h"

#include <algorithm>
#include <utility>

#include "support/numeric.h"

namespace farland {

float CharacterStat::Value() const {
  if (!_Cache || _Cache->lastBaseValue != BaseValue) _Cache = Cache{BaseValue, CalculateFinalValue()};
  return _Cache->value;
}

void CharacterStat::AddModifier(Modifier mod) {
  // Equal orders keep the order in which they were added. The modifier is dereferenced here, so it
  // must not be null.
  const auto place = std::ranges::upper_bound(_Modifiers, mod->Order, {}, &StatModifier::Order);
  _Modifiers.insert(place, std::move(mod));
  _Cache.reset();
}

bool CharacterStat::RemoveModifier(const Modifier& mod) {
  const auto found = std::ranges::find(_Modifiers, mod);
  if (found == _Modifiers.end()) return false;
  _Modifiers.erase(found);
  _Cache.reset();
  return true;
}

bool CharacterStat::RemoveAllModifiersFromSource(const void* source) {
  if (std::erase_if(_Modifiers, [&](const Modifier& mod) { return mod->Source == source; }) == 0) return false;
  _Cache.reset();
  return true;
}

float CharacterStat::CalculateFinalValue() const {
  float value = BaseValue;
  float percentSum = 0;
  for (size_t i = 0; i < _Modifiers.size(); ++i) {
    const StatModifier& mod = *_Modifiers[i];
    switch (mod.Type) {
      case StatModType::Flat: value += mod.Value; break;
      case StatModType::PercentAdd:
        percentSum += mod.Value;
        // The sum is applied at the end of a run of neighbours: 100 with 0.1 and 0.2 gives 100 *
        // 1.3 = 130, not 132.
        if (i + 1 == _Modifiers.size() || _Modifiers[i + 1]->Type != StatModType::PercentAdd) {
          value *= 1 + std::exchange(percentSum, 0);
        }
        break;
      case StatModType::PercentMult: value *= 1 + mod.Value; break;
    }
  }
  return static_cast<float>(RoundHalfEven(value, 4));
}

}  // namespace farland
