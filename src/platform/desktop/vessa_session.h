#pragma once

#include <string>
#include <vector>

#include "foundation/singleton.h"
#include "foundation/vessa_records.h"
#include "platform/desktop/vessa_http_util.h"

namespace farland::VessaDesktop {

class VessaSocial;

// This installation's player and the channel accounts linked to them. It owns every request of the SDK: answers come
// on the main thread, and only while it lives.
class VessaSession : public SingletonClass<VessaSession> {
 public:
  using DelegateResultWithChannelList = Delegate<std::vector<VessaChannelInfo>>;
  using DelegateResultWithChannelOptions = Delegate<std::vector<VessaChannelOption>>;

  // Made on first use.
  static VessaSession& Instance();
  static bool CreateSession(std::string_view configData);
  // Forgets the player, but not the tokens.
  static void ResetSession();

  // Sends a request, lets `read` (if any) take in a successful answer, then reports.
  static void Post(std::string_view address, const VessaHttpUtil::Parameters& parameters,
                   std::function<void(const Json&)> read, DelegateResult callback);

  // Empty before the first sign-in.
  static std::string GetPlayerID();
  // Makes up an id if none is stored.
  static std::string MakePlayerID();
  // The Steam ticket.
  static std::string GetGameToken();
  std::string GetApplicationToken() const;
  void SetApplicationToken(std::string token) { m_applicationToken = std::move(token); }

  // With `bAutoLogin` it also connects the drivers of the linked channels.
  void SignInSession(bool bAutoLogin, DelegateResultWithChannelList callback);

  // Empty unless the connected account is the linked one.
  std::string GetChannelID(VessaChannel eChannel) const;
  // Logs in to the channel, asks whose account that is, and offers what can be done about it.
  void ConnectChannel(VessaChannel nChannelNum, DelegateResultWithChannelOptions callback);
  void SelectChannel(const VessaChannelOption& kOption, DelegateResult callback);
  void DisconnectChannel(VessaChannel nChannelNum, DelegateResult callback);
  void ClearChannelInfo() { mChannelList.clear(); }

 private:
  // Null for a channel without a driver.
  static VessaSocial* GetSocialInstance(VessaChannel channel);
  static void StorePlayerID(std::string_view id);

  void ReadSignIn(const Json& answer);
  void DoChannelAutoLogin();
  std::string GetSavedChannelID(VessaChannel channel) const;
  void UpdateChannelID(VessaChannel channel, std::string id);
  void InquiryChannelUser(VessaChannel channel, std::string channelID, DelegateResultWithChannelOptions callback);
  // `owner` is the player who has the account, if anyone has.
  void OfferChannelOptions(const VessaChannelInfo& account, const std::optional<std::string>& owner,
                           const DelegateResultWithChannelOptions& callback);
  void StartNewPlayer(VessaChannelOption option, DelegateResult callback);
  void RequestLink(std::string_view path, const VessaChannelOption& option, DelegateResult callback);
  void SwitchPlayer(const VessaChannelOption& option, DelegateResult callback);
  void DoChannelsLogoutExceptThis(VessaChannel eChannel);

  std::string m_gameToken;
  std::string m_applicationToken;
  std::vector<VessaChannelInfo> mChannelList;  // at most one for each channel
};

}  // namespace farland::VessaDesktop
