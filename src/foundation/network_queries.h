#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/routine.h"

namespace farland::Utility {

// Of the fastest interface, as 12 upper-case hexadecimal digits; empty when there is none.
std::string GetMacAddress();
// Whether an interface is up that is neither the loopback nor virtual.
bool NetworkIsAvailable();
// The device's last IPv4 address, or the loopback address when it has none.
std::string GetPrivateIP();
void Vibrate();

// Throws std::invalid_argument for anything but an IPv4 address.
std::string MapToIPv6(const std::string& addr);
bool IsIPv6MappedToIPv6(const std::string& addr);
// The first address of a host, or the name itself when it has none. A name, unlike an address, blocks the caller.
std::string GetHostIP(const std::string& ipAddress);

// The rest waits for the network, so it is awaited. The outside services are the settings "lookups.*"; one that is
// not set counts as failed, at once.

RoutineOf<bool> IsInternetUsable();
RoutineOf<bool> IsGettableDNS();
// Falls back on the region of the device's culture.
RoutineOf<std::string> GetCountryCode();

struct IPAddresses {
  std::string publicIP;  // what the last echo service to answer said
  std::string privateIP;
  bool complete = false;  // both were found
};
RoutineOf<IPAddresses> GetIPAddresses();
RoutineOf<std::string> GetPublicIP(bool ifNotExistThenGetPrivateIP);
// Asks one echo service.
RoutineOf<std::optional<std::string>> GetPublicIPFrom(std::string checkURL);

// 0 when the server names no length, -1 when the request fails.
RoutineOf<int64_t> GetWebFileSize(std::string uri);
// An empty file counts as missing.
RoutineOf<bool> WebFileExists(std::string uri);

}  // namespace farland::Utility
