#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace farland {

// Neighbouring PercentAdd modifiers add up before they multiply; each PercentMult multiplies on its own.
enum class StatModType : int32_t { Flat = 100, PercentAdd = 200, PercentMult = 300 };

struct StatModifier {
  float Value = 0;  // For the percentages a fraction: 0.1 is +10%.
  StatModType Type = StatModType::Flat;
  int32_t Order = static_cast<int32_t>(Type);
  const void* Source = nullptr;  // Only compared, never followed.
};

// A number with an ordered list of modifiers.
class CharacterStat {
 public:
  using Modifier = std::shared_ptr<const StatModifier>;

  explicit CharacterStat(float baseValue = 0) : BaseValue(baseValue) {}

  // To four decimal places.
  float Value() const;
  const std::vector<Modifier>& StatModifiers() const { return _Modifiers; }

  void AddModifier(Modifier mod);
  // These tell whether anything was removed.
  bool RemoveModifier(const Modifier& mod);
  bool RemoveAllModifiersFromSource(const void* source);

  float BaseValue;

 private:
  struct Cache {
    float lastBaseValue;
    float value;
  };

  float CalculateFinalValue() const;

  std::vector<Modifier> _Modifiers;
  mutable std::optional<Cache> _Cache;
};

}  // namespace farland
