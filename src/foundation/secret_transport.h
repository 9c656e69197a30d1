#pragma once

#include <string>
#include <string_view>

namespace farland {

// Whether a request that carries a token or a key may go to `url`: over https, to this machine, or anywhere while
// the development setting "network.allowPlainHttp" is on. Anything else would show the secret to every hop between.
bool MayCarrySecret(std::string_view url);

// The host of an address, for a log line: the rest may hold secrets.
std::string HostOf(std::string_view url);

}  // namespace farland
