#include "platform/native/vessa_game_services.h"

#include "platform/native/vessa_session.h"

namespace farland {
namespace {

constexpr VessaChannel kGoogle = VessaChannel::GooglePlus;
constexpr VessaChannel kApple = VessaChannel::AppleGameCenter;

void SignInTo(const char* entryPoint, const char* receiver, DelegateResult callback) {
  VessaSession::CreateSession();
  VessaBridge::Ask(entryPoint, receiver, ResultOnly, callback);
}

bool CallIfLinked(VessaChannel channel, const char* entryPoint, const auto&... arguments) {
  const VessaSession* session = VessaSession::GetInstance();
  return session && !session->GetChannelID(channel).empty() && CallNative<bool>(entryPoint, arguments...);
}

}  // namespace

void VessaGooglePlus::SignIn(DelegateResult callback) {
  SignInTo("vessa_gpgs_signin", "vessa_gpgs_sign_in_callback", callback);
}

void VessaGooglePlus::SignOut() { CallIfLinked(kGoogle, "vessa_gpgs_signout"); }

bool VessaGooglePlus::ShowAchievementUI() { return CallIfLinked(kGoogle, "vessa_gpgs_show_achievement_ui"); }

bool VessaGooglePlus::ShowLeaderBoardUI(const std::string& szLeaderBoardID) {
  return CallIfLinked(kGoogle, "vessa_gpgs_show_leaderboard_ui", szLeaderBoardID);
}

bool VessaGooglePlus::ReportScore(const std::string& szLeaderBoardID, int32_t iScore) {
  return CallIfLinked(kGoogle, "vessa_gpgs_report_score", szLeaderBoardID, iScore);
}

bool VessaGooglePlus::UnlockAchievement(const std::string& szAchievementID) {
  return CallIfLinked(kGoogle, "vessa_gpgs_unlock_achievement", szAchievementID);
}

bool VessaGooglePlus::IncrementAchievement(const std::string& szAchievementID, int32_t iPercentage) {
  return CallIfLinked(kGoogle, "vessa_gpgs_increment_achievement", szAchievementID, iPercentage);
}

void VessaAppleGameCenter::SignIn(DelegateResult callback) {
  SignInTo("vessa_apgc_signin", "vessa_apgc_sign_in_callback", callback);
}

void VessaAppleGameCenter::SignOut() { CallIfLinked(kApple, "vessa_apgc_signout"); }

bool VessaAppleGameCenter::ShowAchievementUI() { return CallIfLinked(kApple, "vessa_apgc_show_achievement_ui"); }

bool VessaAppleGameCenter::ShowLeaderBoardUI(const std::string& szLeaderBoardID) {
  return CallIfLinked(kApple, "vessa_apgc_show_leaderboard_ui", szLeaderBoardID);
}

bool VessaAppleGameCenter::ReportScore(const std::string& szLeaderBoardID, int32_t iScore) {
  return CallIfLinked(kApple, "vessa_apgc_report_score", szLeaderBoardID, iScore);
}

bool VessaAppleGameCenter::ReportAchievement(const std::string& szAchievementID, int32_t iPercentage) {
  return CallIfLinked(kApple, "vessa_apgc_report_achievement", szAchievementID, iPercentage);
}

}  // namespace farland
