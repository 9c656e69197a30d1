/*
 * Plays the platform's web services from state kept in memory. _Answer passes paths under /api/v1/
 * to _AnswerApi and handles billing, look-ups, logs and pages itself. A client first fetches an
 * API token, then signs in for a player id and a game token, and can then link channel accounts to
 * that player. The handler runs with the HTTP server's lock held; the public methods that touch
 * the state take it themselves, as they are called from other threads.
 */
#include "sandbox/web/platform_server.h"

#include "support/crypto.h"
#include "support/strings.h"

namespace farland {
namespace {

constexpr std::string_view kApiRoot = "/api/v1/";
constexpr size_t kMostLogRecords = 1000;

// The "code" of an answer.
constexpr int kSuccess = 0;
constexpr int kUnknownApiKey = 200;
constexpr int kInvalidPlayer = 300;
constexpr int kChannelTaken = 400;
constexpr int kChannelNotLinked = 401;

struct Page {
  const char* path;
  const char* title;
  const char* text;
};

constexpr Page kPages[] = {
    {"/web/terms_conditions.html", "Terms of service",
     "This world runs on your own machine and is forgotten when it stops. Nothing in it costs money."},
    {"/web/privacy_policy.html", "Privacy policy",
     "The sandbox listens on this machine alone, and sends nothing about you anywhere."},
    {"/v1/notice", "Welcome to Farland",
     "The roads are open again. Visit the town, take a quest, and collect your daily reward."},
    {"/v1/notice/view", "Event", "Sign in every day this week for a reward."},
};

// A missing name and an empty value look the same to the callers, which treat both as not given.
std::string ValueOf(const std::map<std::string, std::string>& values, const std::string& name) {
  const auto found = values.find(name);
  return found == values.end() ? "" : found->second;
}

std::string NewSecret() { return ToHex(SecureRandomBytes(16)); }

// A refusal by code still goes out with status 200. HTTP error statuses are left for a wrong
// method, token or path.
Json Code(int code) { return {{"code", code}}; }

WebAnswer Reply(const Json& body) { return {.Body = WriteJson(body)}; }

}  // namespace

PlatformServer::PlatformServer(int port)
    : _Http([this](const WebRequest& request) { return _Answer(request); }, port) {}

void PlatformServer::AddGameServer(const std::string& name, const std::string& host, int port, int users) {
  const auto lock = _Http.Lock();
  // The size is read before the entry is added: the first server gets index 1 and the default
  // flag, the second gets index 2 and no flag.
  _GameServers.push_back({{"server_index", _GameServers.size() + 1},
                          {"server_name", name},
                          {"public_ip", host},
                          {"server_port", port},
                          {"max_user_count", 1000},
                          {"cur_user_count", users},
                          {"defaultflag", _GameServers.empty() ? 1 : 0}});
}

void PlatformServer::AddProduct(const std::string& productId, const std::string& title, const std::string& price) {
  const auto lock = _Http.Lock();
  // A product "gems" gets the in_app_code "store.gems".
  _Products.push_back(
      {{"title", title}, {"product_id", productId}, {"in_app_code", "store." + productId}, {"price_display", price}});
}

bool PlatformServer::IsSignedIn(const std::string& playerId, const std::string& gameToken) const {
  const auto lock = _Http.Lock();
  // An unknown player yields an empty string, which would equal an empty token if that were not
  // ruled out first.
  return !gameToken.empty() && ValueOf(_GameTokenByPlayer, playerId) == gameToken;
}

void PlatformServer::ExpireTokens() {
  const auto lock = _Http.Lock();
  // The tokens are moved, not copied, so they fail the first check in _AnswerApi and are then told
  // apart from tokens that were never issued.
  _ExpiredTokens.merge(_Tokens);
}

std::vector<Json> PlatformServer::TakeLogRecords() {
  const auto lock = _Http.Lock();
  return std::exchange(_LogRecords, {});
}

WebAnswer PlatformServer::_Answer(const WebRequest& request) {
  const std::string& path = request.Path;
  if (path.starts_with(kApiRoot)) return _AnswerApi(path.substr(kApiRoot.size()), request);
  if (path == "/inapp/sku_list") return Reply({{"code", kSuccess}, {"sku_list", _Products}});
  if (path == "/inapp/status") return Reply(Code(kSuccess));
  if (path == "/json") return Reply({{"countryCode", "NZ"}});
  if (path == "/ip") return {.Body = "127.0.0.1\n", .ContentType = "text/plain"};
  // This path lies outside kApiRoot, so a client can log before it has a token.
  if (path.starts_with("/api/client/log")) {
    // At the limit the oldest record makes room, so the latest 1000 remain.
    if (_LogRecords.size() == kMostLogRecords) _LogRecords.erase(_LogRecords.begin());
    // A body that is not JSON is kept whole, as a JSON string.
    _LogRecords.push_back(ParseJson(request.Body).value_or(Json(request.Body)));
    return Reply(Code(kSuccess));
  }
  for (const Page& page : kPages) {
    // Pages match by the exact path, so "/v1/notice" does not catch "/v1/notice/view".
    if (path != page.path) continue;
    return {.Body = fmt::format("<html><body><h1>{}</h1><p>{}</p></body></html>", page.title, page.text),
            .ContentType = "text/html"};
  }
  return {.Status = 404};
}

WebAnswer PlatformServer::_AnswerApi(const std::string& resource, const WebRequest& request) {
  if (request.Method != "POST") return {.Status = 405};
  // This has to come before the token check, since a client has no token yet when it asks for one.
  if (resource == "auth/token") return Reply(_IssueToken(request));

  // Translate has put header names in lower case. The value is compared whole, so a prefix such as
  // "Bearer " would make it unknown.
  const std::string token = ValueOf(request.Headers, "authorization");
  if (!_Tokens.contains(token)) return {.Status = _ExpiredTokens.contains(token) ? 419 : 401};

  if (resource == "auth/tokenInfo") return Reply(Code(kSuccess));
  if (resource == "session/signIn") return Reply(_SignIn(request));
  if (resource == "session/checkValid") {
    const bool valid = IsSignedIn(ValueOf(request.Query, "playerId"), ValueOf(request.Query, "gametoken"));
    return Reply(Code(valid ? kSuccess : kInvalidPlayer));
  }
  if (resource == "game/slist") return Reply({{"code", kSuccess}, {"slist", _GameServers}});
  if (resource == "channel/inquiry" || resource == "channel/connect" || resource == "channel/disconnect") {
    return Reply(_AnswerChannel(resource, request));
  }
  return {.Status = 404};
}

Json PlatformServer::_IssueToken(const WebRequest& request) {
  if (ValueOf(request.Query, "api_key") != kApiKey) return Code(kUnknownApiKey);
  // Tokens add up: a new one leaves the earlier ones valid until ExpireTokens.
  return {{"code", kSuccess}, {"token", *_Tokens.insert(NewSecret()).first}};
}

// An id that it does not know is taken on trust: the device remembers its player from an earlier run of the sandbox.
Json PlatformServer::_SignIn(const WebRequest& request) {
  const bool isNew = ValueOf(request.Query, "firstCreated") == "1";
  // A new player gets "p" and 12 hex digits. Otherwise the id comes from the request, and an empty
  // one or the text "null" is refused below.
  const std::string player = isNew ? "p" + ToHex(SecureRandomBytes(6)) : ValueOf(request.Query, "playerId");
  if (player.empty() || player == "null") return Code(kInvalidPlayer);

  Json channels = Json::array();
  // The map is keyed by account, so finding a player's channels takes a pass over all links.
  for (const auto& [account, owner] : _PlayerByChannel) {
    if (owner == player) channels.push_back({{"channelType", account.first}, {"channelId", account.second}});
  }
  // Each sign-in replaces the player's game token, and IsSignedIn then rejects the previous one.
  _GameTokenByPlayer[player] = NewSecret();
  return {{"code", kSuccess}, {"playerId", player}, {"gametoken", _GameTokenByPlayer[player]}, {"channels", channels}};
}

Json PlatformServer::_AnswerChannel(const std::string& action, const WebRequest& request) {
  // A channelType that does not parse as a number counts as 0.
  const ChannelAccount account{ParseNumber<int>(ValueOf(request.Query, "channelType")).value_or(0),
                               ValueOf(request.Query, "channelId")};
  const std::string player = ValueOf(request.Query, "playerId");
  if (action == "channel/connect") {
    // Only a player who has signed in during this run can link an account.
    if (!_GameTokenByPlayer.contains(player)) return Code(kInvalidPlayer);
    // try_emplace leaves an existing link alone and returns it, so one comparison covers three
    // cases. If A owns the account, A connecting again gets kSuccess and B gets kChannelTaken; a
    // free account goes to whoever asks.
    return Code(_PlayerByChannel.try_emplace(account, player).first->second == player ? kSuccess : kChannelTaken);
  }

  const auto link = _PlayerByChannel.find(account);
  if (link == _PlayerByChannel.end()) return Code(kChannelNotLinked);
  // An inquiry may come from any player, so it is answered before the owner is checked. Only the
  // owner gets as far as the erase.
  if (action == "channel/inquiry") return {{"code", kSuccess}, {"playerId", link->second}};
  if (link->second != player) return Code(kInvalidPlayer);
  _PlayerByChannel.erase(link);
  return Code(kSuccess);
}

}  // namespace farland
