#pragma once

#include <functional>
#include <string>

#include "foundation/singleton.h"
#include "platform/web_api/api_web_request.h"

namespace farland {

// The platform's web API, one operation an endpoint. Each answers later, once, unless its owner or the scene has
// ended. When a request fails the player is offered to send it again, so a caller sees only answers. While there is no
// popup to ask in, it is sent again a few times and then answered with SERVER_ERROR.
class VessaSDKManager : public SingletonClass<VessaSDKManager> {
 public:
  template <class Endpoint>
  using Handler = std::function<void(const typename Endpoint::Result&)>;

  // Made on first use.
  static Ref<VessaSDKManager> Instance();

  // None is asked for up front: the first request is rejected, and that fetches one.
  std::string currentToken = kNullId;

  void ReqUserToken(Owner owner, Handler<VessaAPIs::Token> onResponse);
  void ReqTokenInfo(Owner owner, Handler<VessaAPIs::TokenInfo> onResponse);
  enum class Renewal { Renewed, NoToken, Failed };
  // Tells whether currentToken is now a new one, or else whether the token request was answered without one or failed.
  void RefreshCurrentToken(Owner owner, std::function<void(Renewal)> onRenewed);

  // A new player is (kNullId, 1), an existing one (its id, 0).
  void SignIn(Owner owner, const std::string& playerId, int firstCreated, Handler<VessaAPIs::SignIn> onResponse);
  void SignIn(Owner owner, const std::string& playerId, int firstCreated, const std::string& appToken, Platform osType,
              const std::string& countryCode, const std::string& languageCode, Handler<VessaAPIs::SignIn> onResponse);
  void CheckValid(Owner owner, Platform platformType, const std::string& version, const std::string& playerId,
                  const std::string& gameToken, const std::string& applicationToken,
                  Handler<VessaAPIs::CheckValid> onResponse);

  // Answers CHANNEL_NOT_LINKED when the channel account belongs to no player.
  void ReqChannelInquiry(Owner owner, Channel channelType, const std::string& channelId,
                         Handler<VessaAPIs::Inquiry> onResponse);
  void ReqChannelConnect(Owner owner, Channel channelType, const std::string& channelId, const std::string& playerId,
                         const std::string& email, Handler<VessaAPIs::Connect> onResponse);
  void DisconnectChannel(Owner owner, Channel channelType, const std::string& channelId, const std::string& playerId,
                         Handler<VessaAPIs::Disconnect> onResponse);

  void ReqSkuLIst(Owner owner, Platform platformType, Handler<VessaAPIs::Skulist> onResponse);
  void ReqInappReceipeRegister(Owner owner, Platform platformType, const std::string& pid, const std::string& productid,
                               const std::string& channelId, const std::string& receipe,
                               Handler<VessaAPIs::Register> onResponse);

  // A failure goes unanswered for as long as the requester has the login screen ask again by itself. Once said, a
  // failure is not said again until the player asks for the list (playerAsks), so that a dead server cannot hold the
  // screen under one notice after another.
  void ReqServerList(Owner owner, Handler<VessaAPIs::ServerList> onResponse, bool playerAsks);

 protected:
  void OnCreate() override;

 private:
  void OnReponseCodeHandler(int64_t status);

  bool _ServerListFailureTold = false;

  // A lasting failure is answered with SERVER_ERROR, or told to onFailure when there is one.
  template <class Endpoint>
  void _Send(Owner owner, APIWebRequest::Parameters parameters, Handler<Endpoint> onResponse, int resendsLeft = 2,
             std::function<void()> onFailure = {});
};

}  // namespace farland
