/*
 * Keeps the reward as one saved integer; adding reads it, caps the sum and writes it back.
 */
#include "data/state/runner_reward.h"

#include <algorithm>

#include "foundation/safe_player_prefs.h"

namespace farland {
namespace {

constexpr const char* kRewardKey = "MiniGameReward";
constexpr int kMostCachedReward = 5000;

void Store(int amount) {
  SafePlayerPrefs::SetInt(kRewardKey, amount);
  SafePlayerPrefs::Save();
}

}  // namespace

int RunnerReward::GetCachedReward() { return SafePlayerPrefs::GetInt(kRewardKey); }

// With 4800 kept, adding 500 stores 5000 and drops the other 300.
void RunnerReward::AddCachedReward(int value) { Store(std::min(GetCachedReward() + value, kMostCachedReward)); }

void RunnerReward::ClearCachedReward() { Store(0); }

}  // namespace farland
