#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/web/http_server.h"
#include "support/json.h"

namespace farland {

// The platform's web services on one port: the web API, billing, the log sink ("api/client/log"), the country and
// address look-ups ("json", "ip"), and the notice and terms pages.
class PlatformServer {
 public:
  // The zone's sdk_secretKey.
  static constexpr const char* kApiKey = "00000000-0000-4000-8000-000000000000";

  explicit PlatformServer(int port = 0);

  std::string Host() const { return _Http.Url(); }
  // With a closing '/': the zone's sdk_uri and billing_uri.
  std::string Url() const { return Host() + "/"; }
  HttpServer& Http() { return _Http; }

  // The first one added is the default.
  void AddGameServer(const std::string& name, const std::string& host, int port, int users = 0);
  // `productId` is a shop row's CashCode.
  void AddProduct(const std::string& productId, const std::string& title, const std::string& price);

  // Whether the game token is the one that this player's last sign-in was given.
  bool IsSignedIn(const std::string& playerId, const std::string& gameToken) const;
  // From now on the API tokens given so far are answered with 419.
  void ExpireTokens();
  // The records that the log sink has received since the last call.
  std::vector<Json> TakeLogRecords();

 private:
  using ChannelAccount = std::pair<int, std::string>;

  WebAnswer _Answer(const WebRequest& request);
  WebAnswer _AnswerApi(const std::string& resource, const WebRequest& request);
  Json _IssueToken(const WebRequest& request);
  Json _SignIn(const WebRequest& request);
  Json _AnswerChannel(const std::string& action, const WebRequest& request);

  std::set<std::string> _Tokens;
  std::set<std::string> _ExpiredTokens;
  std::map<std::string, std::string> _GameTokenByPlayer;
  std::map<ChannelAccount, std::string> _PlayerByChannel;
  Json _GameServers = Json::array();
  Json _Products = Json::array();
  std::vector<Json> _LogRecords;
  HttpServer _Http;
};

}  // namespace farland
