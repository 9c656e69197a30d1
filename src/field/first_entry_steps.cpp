#include "field/first_entry_steps.h"

#include <algorithm>

namespace farland {

namespace {

// Filled before main starts, by the steps' own files; read only afterwards.
std::vector<FirstEntryStep>& Steps() {
  static std::vector<FirstEntryStep> steps;
  return steps;
}

}  // namespace

bool RegisterFirstEntryStep(FirstEntryStep step) {
  auto& steps = Steps();
  const auto at = std::ranges::lower_bound(steps, step.place, {}, &FirstEntryStep::place);
  if (at != steps.end() && at->place == step.place) return false;
  steps.insert(at, std::move(step));
  return true;
}

const std::vector<FirstEntryStep>& FirstEntrySteps() { return Steps(); }

}  // namespace farland
