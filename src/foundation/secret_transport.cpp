#include "foundation/secret_transport.h"

#include <algorithm>

#include "foundation/settings.h"
#include "support/strings.h"

namespace farland {
namespace {

std::string_view SchemeOf(std::string_view url) {
  const size_t end = url.find("://");
  return end == url.npos ? std::string_view() : url.substr(0, end);
}

bool IsLoopback(std::string_view host) {
  const bool numeric = std::ranges::all_of(host, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
  return EqualsIgnoreCase(host, "localhost") || host == "::1" || (numeric && host.starts_with("127."));
}

}  // namespace

std::string HostOf(std::string_view url) {
  const size_t scheme = url.find("://");
  std::string_view rest = scheme == url.npos ? url : url.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  if (const size_t at = rest.rfind('@'); at != rest.npos) rest.remove_prefix(at + 1);
  if (rest.starts_with('[')) return std::string(rest.substr(1, rest.find(']') - 1));
  return std::string(rest.substr(0, rest.find(':')));
}

bool MayCarrySecret(std::string_view url) {
  const std::string_view scheme = SchemeOf(url);
  if (EqualsIgnoreCase(scheme, "https")) return true;
  if (!EqualsIgnoreCase(scheme, "http")) return false;
  return IsLoopback(HostOf(url)) || Settings::Get<bool>("network.allowPlainHttp", false);
}

}  // namespace farland
