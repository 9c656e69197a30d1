#pragma once

#include <string>

#include "platform/native/vessa_bridge.h"

// The two game services, through the native SDK. Apart from signing in they act only while their channel is linked to
// the session, and give false otherwise.
namespace farland {

class VessaGooglePlus {
 public:
  static void SignIn(DelegateResult callback);
  static void SignOut();
  static bool ShowAchievementUI();
  static bool ShowLeaderBoardUI(const std::string& szLeaderBoardID);
  static bool ReportScore(const std::string& szLeaderBoardID, int32_t iScore);
  static bool UnlockAchievement(const std::string& szAchievementID);
  static bool IncrementAchievement(const std::string& szAchievementID, int32_t iPercentage);
};

class VessaAppleGameCenter {
 public:
  static void SignIn(DelegateResult callback);
  static void SignOut();
  static bool ShowAchievementUI();
  static bool ShowLeaderBoardUI(const std::string& szLeaderBoardID);
  static bool ReportScore(const std::string& szLeaderBoardID, int32_t iScore);
  static bool ReportAchievement(const std::string& szAchievementID, int32_t iPercentage);
};

}  // namespace farland
