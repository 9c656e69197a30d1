#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/native/vessa_bridge.h"

namespace farland {

struct VessaFacebookProfile {
  std::string playerID;
  std::string facebookID;
  std::string userName;

  // Each is empty without a facebookID. The last does without TLS.
  std::string ProfileImageURL() const;
  std::string ProfileThumbnailImageURL() const;
  std::string GetProfileImageURL(bool isThumbnail) const;
  std::string ToString() const;
};

// The social network, through the native SDK.
class VessaFacebook {
 public:
  using DelegateProfiles = DelegateOf<std::vector<VessaFacebookProfile>>;

  static void RequestMyProfile(DelegateOf<std::optional<VessaFacebookProfile>> callback);
  static void RequestGameFriends(DelegateProfiles callback);
  static void RequestInviters(DelegateProfiles callback);
  // The SDK does not say who was invited: the list is always empty.
  static void RequestInviteFriends(const std::string& szImageURL, const std::string& szAppLinkURL,
                                   DelegateOf<std::vector<std::string>> callback);
  static void PostStatusUpdate(const std::string& szTitle, const std::string& szDescription,
                               const std::string& szImgURL, const std::string& szLinkURL, DelegateResult callback);
  static void LogPurchase(float fAmount, const std::string& szCurrency);
};

}  // namespace farland
