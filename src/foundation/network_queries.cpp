#include "foundation/network_queries.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>

#include <future>
#include <stdexcept>

#include "engine/device/device.h"
#include "engine/http/http.h"
#include "foundation/settings.h"
#include "support/crypto.h"
#include "support/files.h"
#include "support/strings.h"

namespace farland::Utility {
namespace {

constexpr double kTimeoutSeconds = 5;
constexpr int64_t kMaxAnswerBytes = 1 << 20;
constexpr size_t kMacBytes = 6;

// Calls `visit` for every address of the family on every interface but the loopback.
void ForEachInterface(int family, const std::function<void(const ifaddrs&)>& visit) {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0) return;
  const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> list(first, freeifaddrs);
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    if (entry->ifa_addr && entry->ifa_addr->sa_family == family && !(entry->ifa_flags & IFF_LOOPBACK)) visit(*entry);
  }
}

// 0 for an interface that does not tell.
int64_t SpeedOf(const ifaddrs& entry) {
  const std::string text = ReadFile(fmt::format("/sys/class/net/{}/speed", entry.ifa_name)).value_or("");
  return std::max<int64_t>(ParseNumber<int64_t>(text).value_or(0), 0);
}

std::optional<std::string> AddressText(const sockaddr* address, socklen_t size) {
  char text[NI_MAXHOST];
  if (getnameinfo(address, size, text, sizeof(text), nullptr, 0, NI_NUMERICHOST) != 0) return std::nullopt;
  return text;
}

std::optional<std::string> Resolve(const std::string& host) {
  addrinfo* first = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, nullptr, &first) != 0) return std::nullopt;
  const std::unique_ptr<addrinfo, void (*)(addrinfo*)> list(first, freeaddrinfo);
  return AddressText(first->ai_addr, first->ai_addrlen);
}

std::optional<std::string> FindPrivateIP() {
  std::optional<std::string> address;
  ForEachInterface(AF_INET, [&](const ifaddrs& entry) { address = AddressText(entry.ifa_addr, sizeof(sockaddr_in)); });
  return address;
}

HttpTransfer Ask(std::string url, std::string method = "GET") {
  HttpRequest request{.Url = std::move(url), .Method = std::move(method), .TimeoutSeconds = kTimeoutSeconds};
  if (request.Method == "GET") request.MaxBodyBytes = kMaxAnswerBytes;
  return Http::Send(std::move(request));
}

}  // namespace

std::string GetMacAddress() {
  std::string best;
  int64_t bestSpeed = -1;
  ForEachInterface(AF_PACKET, [&](const ifaddrs& entry) {
    const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry.ifa_addr);
    const int64_t speed = SpeedOf(entry);
    if (link.sll_halen != kMacBytes || speed <= bestSpeed) return;
    best = ToUpper(ToHex({reinterpret_cast<const char*>(link.sll_addr), kMacBytes}));
    bestSpeed = speed;
  });
  return best;
}

bool NetworkIsAvailable() {
  bool available = false;
  ForEachInterface(AF_PACKET, [&](const ifaddrs& entry) {
    available |= (entry.ifa_flags & IFF_RUNNING) && !Contains(ToLower(entry.ifa_name), "virtual");
  });
  return available;
}

std::string GetPrivateIP() { return FindPrivateIP().value_or("127.0.0.1"); }

void Vibrate() { Device::Vibrate(); }

std::string MapToIPv6(const std::string& addr) {
  in_addr parsed;
  if (inet_pton(AF_INET, addr.c_str(), &parsed) != 1) {
    throw std::invalid_argument("Must pass an IPv4 address to MapToIPv6");
  }
  return "::ffff:" + addr;
}

bool IsIPv6MappedToIPv6(const std::string& addr) {
  in6_addr parsed;
  return inet_pton(AF_INET6, addr.c_str(), &parsed) == 1 && IN6_IS_ADDR_V4MAPPED(&parsed);
}

std::string GetHostIP(const std::string& ipAddress) { return Resolve(ipAddress).value_or(ipAddress); }

RoutineOf<bool> IsInternetUsable() {
  const std::string host = Settings::Get<std::string>("lookups.probeHost");
  if (host.empty()) co_return false;
  const HttpResponse answer = co_await Ask("http://" + host, "HEAD");
  co_return answer.Ok();
}

RoutineOf<bool> IsGettableDNS() {
  const std::string host = Settings::Get<std::string>("lookups.probeHost");
  if (host.empty()) co_return false;
  std::future<std::optional<std::string>> lookup = std::async(std::launch::async, Resolve, host);
  while (lookup.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame();
  co_return lookup.get().has_value();
}

RoutineOf<std::string> GetCountryCode() {
  const std::string region = Split(Device::Facts().Culture, '-').back();
  const std::string service = Settings::Get<std::string>("lookups.geolocation");
  if (service.empty()) co_return region;
  const HttpResponse answer = co_await Ask(service + "/json");
  co_return answer.Ok() ? JsonGet(ParseJson(answer.Body).value_or(Json()), "countryCode", region) : region;
}

RoutineOf<IPAddresses> GetIPAddresses() {
  IPAddresses addresses{.privateIP = GetPrivateIP()};
  const auto echoes = Settings::Get<std::vector<std::string>>("lookups.addressEchoes");
  for (const std::string& echo : echoes) {
    std::optional<std::string> answer = co_await GetPublicIPFrom(echo);
    if (!answer) continue;
    std::erase_if(*answer, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
    addresses.publicIP = std::move(*answer);
    addresses.complete = FindPrivateIP().has_value();
  }
  co_return addresses;
}

RoutineOf<std::string> GetPublicIP(bool ifNotExistThenGetPrivateIP) {
  const IPAddresses addresses = co_await GetIPAddresses();
  co_return addresses.publicIP.empty() && ifNotExistThenGetPrivateIP ? addresses.privateIP : addresses.publicIP;
}

RoutineOf<std::optional<std::string>> GetPublicIPFrom(std::string checkURL) {
  const HttpResponse answer = co_await Ask(checkURL);
  co_return answer.Ok() ? std::optional(answer.Body) : std::nullopt;
}

RoutineOf<int64_t> GetWebFileSize(std::string uri) {
  const HttpResponse answer = co_await Ask(uri, "HEAD");
  co_return answer.Ok() ? ParseNumber<int64_t>(answer.Header("Content-Length").value_or("")).value_or(0) : -1;
}

RoutineOf<bool> WebFileExists(std::string uri) { co_return co_await GetWebFileSize(uri) > 0; }

}  // namespace farland::Utility
