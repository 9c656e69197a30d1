#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/http/http_message.h"
#include "engine/rx/observable.h"
#include "foundation/singleton.h"
#include "platform/web_api/endpoints.h"

namespace farland {

// Sends requests to the platform's web API and renews the API token when the server rejects it. It belongs to the scene
// it was made in, and so do its requests. Queries carry secrets, so an address is never logged.
class APIWebRequest : public SingletonClassWithoutDontDestroy<APIWebRequest> {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  // Takes the HTTP status (that of an answer which could not be read, too), 0 when no answer came, or kUnsafeAddress.
  using ErrorHandler = std::function<void(int64_t)>;
  // The request carried a token and was not sent, as its address is not safe for one: sending it again cannot help.
  static constexpr int64_t kUnsafeAddress = -1;

  // Made on first use.
  static Ref<APIWebRequest> Instance();

  // Both start as the settings name them, and outlast the scene.
  static void SetAPIKey(std::string apiKey);
  static void SetURL(std::string url);
  static const std::string& VessaAPIKey();
  static std::string GetURL(const VSAPI& api);

  static HttpRequest CreateRequest(const VSAPI& api, const Parameters& parameters);
  static bool IsTokenRejection(int64_t status);
  // Such a request goes only where MayCarrySecret allows, and follows no redirect; elsewhere it fails at once, unsent.
  static bool CarriesSecret(const VSAPI& api, const Parameters& parameters);

  // Requests sent and not yet answered.
  Observable<int32_t> ReqCounts;
  // A subscription point only: the requester deals with a rejected token itself.
  Subject<int64_t> reponseCodeHandler;

  // Exactly one of the two handlers runs, later, unless `owner` or the scene has ended, or the server rejected the
  // token and then renewed it with an answer that brought none: the request ends there. Either handler may be empty.
  template <class Endpoint>
  void SendWebRequest(Owner owner, Parameters parameters,
                      std::function<void(const typename Endpoint::Result&)> onResponse, ErrorHandler onError) {
    const auto decode = [onResponse](const Json& answer) {
      typename Endpoint::Result result;
      result.Read(answer);
      if (onResponse) onResponse(result);
    };
    StartRoutine(Request(std::move(owner), Endpoint::kApi, std::move(parameters), decode, std::move(onError)));
  }

  // After a pause, has the login screen ask for its server list again. It does so a few times in a row at most.
  void RetryRequest();
  bool WillRetry() const;
  // The login screen offers how to list the servers again; failed requests are retried while it stands.
  static void OfferServerList(Owner screen, std::function<void()> list);

 private:
  Routine Request(Owner owner, VSAPI api, Parameters parameters, std::function<void(const Json&)> onResponse,
                  ErrorHandler onError);
  // Nothing when the request ends unanswered.
  RoutineOf<std::optional<HttpResponse>> _Exchange(VSAPI api, Parameters parameters);

  int _RetriesInARow = 0;
  Subscription _PendingRetry;
};

}  // namespace farland
