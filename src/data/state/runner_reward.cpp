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

int RunnerReward::Cached() { return SafePlayerPrefs::GetInt(kRewardKey); }

void RunnerReward::Add(int value) { Store(std::min(Cached() + value, kMostCachedReward)); }

void RunnerReward::Clear() { Store(0); }

}  // namespace farland
