#include "platform/desktop/vessa_http_util.h"

#include <algorithm>

#include "engine/http/http.h"
#include "engine/rx/timers.h"
#include "foundation/secret_transport.h"
#include "platform/desktop/strict_json.h"
#include "support/log.h"

namespace farland::VessaDesktop {
namespace {

constexpr double kTimeoutSeconds = 100;
// The query parameters that are secrets.
constexpr std::string_view kSecretParameters[] = {"GameToken", "PurchaseToken"};

bool CarriesSecret(const VessaHttpUtil::Parameters& parameters) {
  return std::ranges::any_of(parameters, [](const auto& parameter) {
    return !parameter.second.empty() && std::ranges::count(kSecretParameters, parameter.first) > 0;
  });
}

std::string Query(const VessaHttpUtil::Parameters& parameters) {
  std::vector<std::string> pairs;
  for (const auto& [key, value] : parameters) pairs.push_back(PercentEncode(key) + "=" + PercentEncode(value));
  return Join(pairs, "&");
}

std::pair<VessaResult, std::string> Outcome(const HttpResponse& response) {
  if (response.Failure == HttpFailure::Timeout) return {VessaResult::TIMEOUT, {}};
  if (response.Failure == HttpFailure::Refused) return {VessaResult::SERVER_ERROR, {}};
  if (!response.Ok()) return {VessaResult::UNKNOWN, {}};
  try {
    return {static_cast<VessaResult>(RequireNumber(RequireJson(response.Body), "Result")), response.Body};
  } catch (const MalformedJson& error) {
    return {VessaResult::JSON_PARSING_FAIL, error.what()};
  }
}

}  // namespace

void VessaHttpUtil::DoRequest(Owner parent, std::string_view address, const Parameters& parameters,
                              DelegateHttpResult callback) {
  const std::string url = Trim(address);
  if (!url.starts_with("http://") && !url.starts_with("https://")) {
    throw std::invalid_argument("'" + url + "' is no absolute HTTP address");
  }
  if (CarriesSecret(parameters) && !MayCarrySecret(url)) {
    LogError("The platform request to {} was not sent: it carries a token, and that host is reached over plain HTTP",
             HostOf(url));
    After(
        std::move(parent), 0, [callback = std::move(callback)] { callback(VessaResult::SERVER_ERROR, {}); },
        TimeKind::Unscaled);
    return;
  }
  HttpRequest request{.Url = url + "?" + Query(parameters),
                      .Method = "POST",
                      .Headers = {{"Content-Type", "application/json; charset=UTF-8"}},
                      .TimeoutSeconds = kTimeoutSeconds,
                      .UseCookies = true,
                      .FollowRedirects = !CarriesSecret(parameters)};
  Http::Send(std::move(parent), std::move(request), [callback = std::move(callback)](const HttpResponse& response) {
    const auto [result, text] = Outcome(response);
    callback(result, text);
  });
}

VessaResult VessaHttpUtil::Read(VessaResult result, std::string_view answer,
                                const std::function<void(const Json&)>& read) {
  try {
    if (result == VessaResult::SUCCESS) read(RequireJson(answer));
    return result;
  } catch (const MalformedJson&) {
    return VessaResult::JSON_PARSING_FAIL;
  }
}

}  // namespace farland::VessaDesktop
