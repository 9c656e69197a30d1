#include "platform/native/vessa_facebook.h"

#include "foundation/settings.h"

namespace farland {
namespace {

VessaFacebookProfile ReadProfile(VessaParamParser& answer) {
  return {answer.GetStringValue(), answer.GetStringValue(), answer.GetStringValue()};
}

std::string PictureUrl(std::string_view graphSetting, const std::string& id, bool thumbnail) {
  if (id.empty()) return "";
  return Settings::Get<std::string>(graphSetting) + id + (thumbnail ? "/picture?type=small" : "/picture?type=large");
}

}  // namespace

std::string VessaFacebookProfile::ProfileImageURL() const {
  return PictureUrl("platform.social_graph_url", facebookID, false);
}

std::string VessaFacebookProfile::ProfileThumbnailImageURL() const {
  return PictureUrl("platform.social_graph_url", facebookID, true);
}

std::string VessaFacebookProfile::GetProfileImageURL(bool isThumbnail) const {
  return PictureUrl("platform.social_graph_plain_url", facebookID, isThumbnail);
}

std::string VessaFacebookProfile::ToString() const {
  return fmt::format("[VessaFacebookProfile] PlayerID({}), FacebookID({}), Name({})", playerID, facebookID, userName);
}

void VessaFacebook::RequestMyProfile(DelegateOf<std::optional<VessaFacebookProfile>> callback) {
  const auto read = [](VessaParamParser& answer) { return std::optional(ReadProfile(answer)); };
  VessaBridge::Ask("vessa_facebook_request_my_profile", "vessa_facebook_request_my_profile_callback", SuccessAnd(read),
                   callback);
}

void VessaFacebook::RequestGameFriends(DelegateProfiles callback) {
  VessaBridge::Ask("vessa_facebook_request_game_friends", "vessa_facebook_request_game_friends_callback",
                   SuccessAnd(ListOf(ReadProfile)), callback);
}

void VessaFacebook::RequestInviters(DelegateProfiles callback) {
  VessaBridge::Ask("vessa_facebook_request_inviters", "vessa_facebook_request_inviters_callback",
                   SuccessAnd(ListOf(ReadProfile)), callback);
}

void VessaFacebook::RequestInviteFriends(const std::string& szImageURL, const std::string& szAppLinkURL,
                                         DelegateOf<std::vector<std::string>> callback) {
  const auto nobody = [](VessaParamParser&) { return std::vector<std::string>(); };
  VessaBridge::Ask("vessa_facebook_request_invite_friends", "vessa_facebook_request_invite_friends_callback",
                   ResultAnd(nobody), callback, szImageURL, szAppLinkURL);
}

void VessaFacebook::PostStatusUpdate(const std::string& szTitle, const std::string& szDescription,
                                     const std::string& szImgURL, const std::string& szLinkURL,
                                     DelegateResult callback) {
  VessaBridge::Ask("vessa_facebook_post_status_update", "vessa_facebook_post_status_callback", ResultOnly, callback,
                   szTitle, szDescription, szImgURL, szLinkURL);
}

void VessaFacebook::LogPurchase(float fAmount, const std::string& szCurrency) {
  CallNative("vessa_facebook_log_purchase", fAmount, szCurrency);
}

}  // namespace farland
