#include "platform/web_api/vessa_http_util.h"

#include "engine/http/http.h"

namespace farland {
namespace {

VessaResult ResultOf(const HttpResponse& response) {
  if (response.Ok()) return VessaResult::SUCCESS;
  if (response.Failure == HttpFailure::Timeout) return VessaResult::TIMEOUT;
  const bool unreachable = response.Failure == HttpFailure::Refused;
  return unreachable ? VessaResult::SERVER_ERROR : VessaResult::UNKNOWN;
}

}  // namespace

void VessaHttpUtil::DoRequest(Ref<DoOnMainThread> kParent, std::string szURL, std::string jsonData,
                              DelegateHttpResult callback) {
  HttpRequest request{.Url = std::move(szURL),
                      .Method = "POST",
                      .Headers = {{"Content-Type", "applicaion/json; charset=UTF-8"}},  // as the servers know it
                      .Body = std::move(jsonData),
                      .TimeoutSeconds = 3,
                      .UseCookies = true};
  Http::Send(Engine::Current(), std::move(request), [=](const HttpResponse& response) {
    if (!kParent || !callback) return;
    kParent->ExecuteOnMainThread->Put([=] { callback(ResultOf(response), response.Ok() ? response.Body : ""); });
  });
}

}  // namespace farland
