#include "platform/web_api/api_web_request.h"

#include "engine/http/http.h"
#include "engine/scene/engine.h"
#include "foundation/offered.h"
#include "foundation/secret_transport.h"
#include "foundation/settings.h"
#include "foundation/vessa_config_setting.h"
#include "platform/web_api/vessa_sdk_manager.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {
namespace {

constexpr std::string_view apiVersion = "api/v1/";
constexpr double kTimeoutSeconds = 10;
constexpr int kMostRenewals = 2;
constexpr int kMostRetries = 3;
constexpr double kRetryPauseSeconds = 2;
// The query parameters that are secrets.
constexpr std::string_view kSecretParameters[] = {"api_key", "appToken", "gametoken"};

struct ApiAddress {
  std::string url = Settings::Get<std::string>("platform.web_api_url", "");
  std::string key = Settings::Get<std::string>("platform.web_api_key", "");
};

}  // namespace

Ref<APIWebRequest> APIWebRequest::Instance() {
  if (!InstanceExists()) SceneObject::Create("APIWebRequester").Add<APIWebRequest>();
  return Singleton::Instance();
}

void APIWebRequest::SetAPIKey(std::string apiKey) { EngineLocal<ApiAddress>().key = std::move(apiKey); }

void APIWebRequest::SetURL(std::string url) { EngineLocal<ApiAddress>().url = std::move(url); }

const std::string& APIWebRequest::VessaAPIKey() { return EngineLocal<ApiAddress>().key; }

std::string APIWebRequest::GetURL(const VSAPI& api) {
  return fmt::format("{}{}{}", EngineLocal<ApiAddress>().url, apiVersion, api.resource);
}

HttpRequest APIWebRequest::CreateRequest(const VSAPI& api, const Parameters& parameters) {
  std::vector<std::string> pairs;
  for (const auto& [key, value] : parameters) pairs.push_back(PercentEncode(key) + "=" + PercentEncode(value));

  HttpRequest request{.Url = GetURL(api) + "?" + Join(pairs, "&"),
                      .Method = EnumName(api.methodType),
                      .TimeoutSeconds = kTimeoutSeconds,
                      .FollowRedirects = !CarriesSecret(api, parameters)};
  if (api.requireToken) request.Headers.emplace_back("Authorization", VessaSDKManager::Instance()->currentToken);
  request.Headers.emplace_back("GameVersion", VessaConfigSetting::GetCurrentGameVersion());
  return request;
}

bool APIWebRequest::IsTokenRejection(int64_t status) {
  const auto code = static_cast<HTTP_ERROR_CODE>(status);
  return code == HTTP_ERROR_CODE::BadToken || code == HTTP_ERROR_CODE::TokenExpired;
}

Routine APIWebRequest::Request(Owner owner, VSAPI api, Parameters parameters,
                               std::function<void(const Json&)> onResponse, ErrorHandler onError) {
  ReqCounts.Set(ReqCounts.Get() + 1);
  const std::optional<HttpResponse> exchanged = co_await _Exchange(api, std::move(parameters));
  ReqCounts.Set(ReqCounts.Get() - 1);
  if (!exchanged) co_return;
  const HttpResponse& response = *exchanged;

  const std::optional<Json> answer = response.Ok() ? ParseJson(response.Body) : std::nullopt;
  if (answer && answer->is_object()) {
    if (api.requireToken) _RetriesInARow = 0;
    if (owner) onResponse(*answer);
    co_return;
  }
  LogWarning("The web API failed {}: {}", api.resource, response.Ok() ? "the answer is unreadable" : response.Error);
  if (response.Status == kUnsafeAddress) {
    if (owner && onError) onError(kUnsafeAddress);
    co_return;
  }
  if (owner && onError) onError(response.IsNetworkError() ? 0 : response.Status);
  RetryRequest();
}

bool APIWebRequest::CarriesSecret(const VSAPI& api, const Parameters& parameters) {
  return api.requireToken || std::ranges::any_of(parameters, [](const auto& parameter) {
           return std::ranges::count(kSecretParameters, parameter.first) > 0;
         });
}

RoutineOf<std::optional<HttpResponse>> APIWebRequest::_Exchange(VSAPI api, Parameters parameters) {
  if (const std::string url = GetURL(api); CarriesSecret(api, parameters) && !MayCarrySecret(url)) {
    LogError("The web API {} was not sent: it carries a token, and {} is reached over plain HTTP", api.resource,
             HostOf(url));
    co_return HttpResponse{
        .Failure = HttpFailure::Refused, .Status = kUnsafeAddress, .Error = "a token may travel over https only"};
  }
  for (int renewals = 0;; ++renewals) {
    const HttpTransfer transfer = Http::Send(CreateRequest(api, parameters));
    const HttpResponse response = co_await transfer;
    if (!api.requireToken || !IsTokenRejection(response.Status) || renewals == kMostRenewals) co_return response;

    using Renewal = VessaSDKManager::Renewal;
    const Pending<Renewal> renewed;
    VessaSDKManager::Instance()->RefreshCurrentToken(this, renewed);
    const Renewal renewal = co_await renewed;
    // Answered, but without a token: there is nothing to send the request with, and nothing failed to tell of.
    if (renewal == Renewal::NoToken) co_return std::nullopt;
    if (renewal == Renewal::Failed) co_return response;
  }
}

namespace {

struct ServerListOffer : Offered<std::function<void()>> {};

ServerListOffer& ServerList() { return EngineLocal<ServerListOffer>(); }

}  // namespace

void APIWebRequest::OfferServerList(Owner screen, std::function<void()> list) {
  ServerList().Set(std::move(screen), std::move(list));
}

bool APIWebRequest::WillRetry() const {
  return ServerList() && (_PendingRetry.Active() || _RetriesInARow < kMostRetries);
}

void APIWebRequest::RetryRequest() {
  if (!WillRetry() || _PendingRetry.Active()) return;
  ++_RetriesInARow;
  const auto rebuildServerList = [] {
    // A copy: listing the servers may bring a new screen, which offers itself anew.
    if (const ServerListOffer offer = ServerList(); const auto* list = offer.Get()) (*list)();
  };
  _PendingRetry = After(this, kRetryPauseSeconds, rebuildServerList, TimeKind::Unscaled);
}

}  // namespace farland
