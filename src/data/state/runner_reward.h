#pragma once

namespace farland {

// The reward that the patch screen's runner game has earned: it waits on the device, up to 5000 in all, until the field
// claims it on entering the world.
class RunnerReward {
 public:
  static int GetCachedReward();
  static void AddCachedReward(int value);
  static void ClearCachedReward();
};

}  // namespace farland
