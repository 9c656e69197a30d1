/*
 * Turns each web API operation into a parameter list and passes it to _Send, which posts it
 * through APIWebRequest and decides what a failure leads to. An answer goes straight to the
 * caller's handler. A failure goes to a notice that can send the request again, to a timed resend,
 * or to a made-up SERVER_ERROR result. The token has a path of its own: a rejected status seen by
 * the subscribed handler, or a call to RefreshCurrentToken, requests a token and stores it in
 * currentToken.
 */
#include "platform/web_api/vessa_sdk_manager.h"

#include "platform/player_prompts.h"
#include "platform/services/service_manager.h"

namespace farland {
namespace {

constexpr double kResendPauseSeconds = 1;

// The cast lets one helper take both plain integers and enums, which std::to_string does not
// accept when they are scoped. Enums therefore travel as their numeric value, so renumbering one
// changes what is sent.
std::string Digits(auto value) { return std::to_string(static_cast<int32_t>(value)); }

}  // namespace

Ref<VessaSDKManager> VessaSDKManager::Instance() {
  if (!InstanceExists()) SceneObject::Create("VessaSdkManager").Add<VessaSDKManager>();
  return Singleton::Instance();
}

void VessaSDKManager::OnCreate() {
  // The base class runs first because it settles which object is the instance. A second object
  // must leave before subscribing, or one rejected status would set off two token requests.
  if (SingletonClass::OnCreate(); !IsInstance()) return;
  APIWebRequest::Instance()->reponseCodeHandler.Subscribe(this,
                                                          [this](int64_t status) { OnReponseCodeHandler(status); });
}

// Defined in this source file, so it can be instantiated only by the methods here. resendsLeft
// counts the timed resends still allowed: with the default of 2, and no notice to show, a request
// goes out three times before it counts as failed.
template <class Endpoint>
void VessaSDKManager::_Send(Owner owner, APIWebRequest::Parameters parameters, Handler<Endpoint> onResponse,
                            int resendsLeft, std::function<void()> onFailure) {
  // Everything is captured by copy because the error arrives after _Send has returned, and the
  // same parameters are needed for a resend.
  const auto onError = [=, this](int64_t status) {
    // Ends the request exactly one way: onFailure replaces the SERVER_ERROR result instead of
    // adding to it. With neither callback set, the failure is dropped silently.
    const auto fail = [onResponse, onFailure] {
      if (onFailure) return onFailure();
      if (!onResponse) return;
      typename Endpoint::Result failure;
      failure.code = VessaCode::SERVER_ERROR;
      onResponse(failure);
    };
    // This status is not followed by a resend. The caller hears of the failure through the notice,
    // or at once when none can be shown.
    if (status == APIWebRequest::kUnsafeAddress) {
      if (!ShowPlatformNotice(owner, "Platform_UnsafeAddress", fail)) fail();
      return;
    }
    // Chosen at compile time, so the other endpoints neither read nor set the flag.
    if constexpr (std::is_same_v<Endpoint, VessaAPIs::ServerList>) {
      if (APIWebRequest::Instance()->WillRetry()) return;
      // The exchange marks the failure as told while testing whether it already was. The first
      // failure goes on to the notice below, and a later one, including that of a resend, goes
      // straight to fail.
      if (std::exchange(_ServerListFailureTold, true)) return fail();
    }
    // The count stops at 0 and does not go negative. While a notice can be shown the count is not
    // consulted, so the player may resend any number of times.
    const auto resend = [=, this] {
      _Send<Endpoint>(owner, parameters, onResponse, std::max(resendsLeft - 1, 0), onFailure);
    };
    // No answer, a refusal and an answer that cannot be read are told alike.
    if (ShowPlatformNotice(owner, "SystemMsg_Start_001", resend)) return;
    if (resendsLeft > 0) {
      // Unscaled time keeps the pause at one real second even when game time is slowed or stopped.
      After(owner, kResendPauseSeconds, resend, TimeKind::Unscaled);
    } else {
      fail();
    }
  };
  APIWebRequest::Instance()->SendWebRequest<Endpoint>(owner, parameters, onResponse, onError);
}

void VessaSDKManager::ReqUserToken(Owner owner, Handler<VessaAPIs::Token> onResponse) {
  _Send<VessaAPIs::Token>(owner, {{"api_key", APIWebRequest::VessaAPIKey()}}, onResponse);
}

void VessaSDKManager::ReqTokenInfo(Owner owner, Handler<VessaAPIs::TokenInfo> onResponse) {
  _Send<VessaAPIs::TokenInfo>(owner, {}, onResponse);
}

// The request is owned by this manager and not by the caller, so the new token is stored even if
// the caller ends first. The caller's owner is tested only when the outcome is told.
void VessaSDKManager::RefreshCurrentToken(Owner owner, std::function<void(Renewal)> onRenewed) {
  const auto tell = [owner, onRenewed](Renewal renewal) {
    if (owner && onRenewed) onRenewed(renewal);
  };
  const auto answered = [this, tell](const VessaAPIs::Token::Result& answer) {
    // The token is stored before the callback runs, so the callback can already read it from
    // currentToken. An empty one leaves the old token in place.
    if (!answer.token.empty()) currentToken = answer.token;
    tell(answer.token.empty() ? Renewal::NoToken : Renewal::Renewed);
  };
  // Passing onFailure keeps the made-up SERVER_ERROR result away from answered, which would report
  // it as NoToken. That is how Failed stays distinct from an answer without a token.
  _Send<VessaAPIs::Token>(this, {{"api_key", APIWebRequest::VessaAPIKey()}}, answered, 2,
                          [tell] { tell(Renewal::Failed); });
}

void VessaSDKManager::OnReponseCodeHandler(int64_t status) {
  if (!APIWebRequest::IsTokenRejection(status)) return;
  // The result can also be the SERVER_ERROR one made by _Send, so success is checked before
  // currentToken is overwritten.
  ReqUserToken(this, [this](const VessaAPIs::Token::Result& answer) {
    if (answer.Succeeded()) currentToken = answer.token;
  });
}

void VessaSDKManager::SignIn(Owner owner, const std::string& playerId, int firstCreated,
                             Handler<VessaAPIs::SignIn> onResponse) {
  // The lookup of the country suspends the routine, so the arguments are captured as copies: the
  // caller's strings may be gone when it resumes. The push token is read after the wait and is the
  // one current at that moment.
  StartRoutine(RoutineFrom([=, this]() -> Routine {
    const std::string country = co_await Services::Utility::GetCountryCodeFromWWW();
    SignIn(owner, playerId, firstCreated, ServiceManager::Instance()->PushService().pushToken,
           Services::Utility::GetCurrentPlatform(), country, Services::Utility::GetLanguageCode(), onResponse);
  }));
}

void VessaSDKManager::SignIn(Owner owner, const std::string& playerId, int firstCreated, const std::string& appToken,
                             Platform osType, const std::string& countryCode, const std::string& languageCode,
                             Handler<VessaAPIs::SignIn> onResponse) {
  _Send<VessaAPIs::SignIn>(owner,
                           {{"playerId", playerId},
                            {"firstCreated", Digits(firstCreated)},
                            {"appToken", appToken},
                            {"osType", Digits(osType)},
                            {"countryCode", countryCode},
                            {"languageCode", languageCode}},
                           onResponse);
}

void VessaSDKManager::CheckValid(Owner owner, Platform platformType, const std::string& version,
                                 const std::string& playerId, const std::string& gameToken,
                                 const std::string& applicationToken, Handler<VessaAPIs::CheckValid> onResponse) {
  _Send<VessaAPIs::CheckValid>(owner,
                               {{"platformType", Digits(platformType)},
                                {"version", version},
                                {"playerId", playerId},
                                {"gametoken", gameToken},
                                {"applicationToken", applicationToken}},
                               onResponse);
}

void VessaSDKManager::ReqChannelInquiry(Owner owner, Channel channelType, const std::string& channelId,
                                        Handler<VessaAPIs::Inquiry> onResponse) {
  _Send<VessaAPIs::Inquiry>(owner, {{"channelType", Digits(channelType)}, {"channelId", channelId}}, onResponse);
}

void VessaSDKManager::ReqChannelConnect(Owner owner, Channel channelType, const std::string& channelId,
                                        const std::string& playerId, const std::string& email,
                                        Handler<VessaAPIs::Connect> onResponse) {
  _Send<VessaAPIs::Connect>(
      owner, {{"channelType", Digits(channelType)}, {"channelId", channelId}, {"playerId", playerId}, {"email", email}},
      onResponse);
}

void VessaSDKManager::DisconnectChannel(Owner owner, Channel channelType, const std::string& channelId,
                                        const std::string& playerId, Handler<VessaAPIs::Disconnect> onResponse) {
  _Send<VessaAPIs::Disconnect>(
      owner, {{"channelType", Digits(channelType)}, {"channelId", channelId}, {"playerId", playerId}}, onResponse);
}

void VessaSDKManager::ReqSkuLIst(Owner owner, Platform platformType, Handler<VessaAPIs::Skulist> onResponse) {
  _Send<VessaAPIs::Skulist>(owner, {{"platformType", Digits(platformType)}}, onResponse);
}

// Two arguments travel under other names: pid is sent as playerId and receipe as token.
void VessaSDKManager::ReqInappReceipeRegister(Owner owner, Platform platformType, const std::string& pid,
                                              const std::string& productid, const std::string& channelId,
                                              const std::string& receipe, Handler<VessaAPIs::Register> onResponse) {
  _Send<VessaAPIs::Register>(owner,
                             {{"platformType", Digits(platformType)},
                              {"playerId", pid},
                              {"productId", productid},
                              {"channelId", channelId},
                              {"token", receipe}},
                             onResponse);
}

void VessaSDKManager::ReqServerList(Owner owner, Handler<VessaAPIs::ServerList> onResponse, bool playerAsks) {
  // Cleared before sending, so that a failure of this very request can show the notice again. With
  // playerAsks false the flag keeps its state, and nothing else clears it, not even a successful
  // answer.
  if (playerAsks) _ServerListFailureTold = false;
  _Send<VessaAPIs::ServerList>(owner, {}, onResponse);
}

}  // namespace farland
