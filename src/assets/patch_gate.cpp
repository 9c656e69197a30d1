/*
 * Decides whether this version may go on, from small JSON files below the download URL. Check
 * fetches the zones first and hands them to VessaConfigSetting, then the messages for the texts,
 * and asks the white list only when the zone is in maintenance or, for Bundles, expired. A failed
 * zone fetch ends the check, since the later steps need a zone, while a failed message fetch does
 * not. Unless the zones are built in, SetDownloadURL must come before Check, because the requests
 * are built from m_downloadURL.
 */
#include "assets/patch_gate.h"

#include "assets/patch_lists.h"
#include "data/tables/localization.h"
#include "engine/device/device.h"
#include "engine/http/http.h"
#include "foundation/debug.h"
#include "foundation/network_queries.h"
#include "foundation/vessa_config_setting.h"
#include "platform/native/vessa_session.h"
#include "platform/services/service_manager.h"
#include "platform/web_api/api_web_request.h"
#include "support/strings.h"

namespace farland {
namespace {

using Result = VessaBundleResult;

Result Expired(const PatchGate::Message& message, const VessaZoneConfig& zone) {
  return Result::Error(VessaBundleError::ExpiredVersion, message.version_expired, zone.download_uri);
}

}  // namespace

void PatchGate::SetDownloadURL(std::string url) {
  VessaLogger::Log(_LogTag, "Download URL => " + url);
  m_downloadURL = std::move(url);
  m_didSetDownloadURL = true;
}

// With no entry for the language, and for Bundles none for the default locale either, the caller
// gets a Message with its built-in texts. That also holds before any messages were fetched.
PatchGate::Message PatchGate::GetMessage(std::string_view language) const {
  const auto find = [this](std::string_view wanted) {
    return std::find_if(m_messageList.begin(), m_messageList.end(),
                        [&](const Message& message) { return message.language == wanted; });
  };
  auto found = find(language);
  if (found == m_messageList.end() && _Kind == Kind::Bundles) found = find(Localization::DefaultLocale());
  return found == m_messageList.end() ? Message() : *found;
}

Result PatchGate::CannotFoundVersion() {
  return Result::Error(VessaBundleError::CannotFoundVersion,
                       fmt::format("[TEMP] Cannot found version : Version[{0}] Market[{1}]", Device::Facts().AppVersion,
                                   VessaConfigSetting::Instance().GetExactMarketType()));
}

// A trailing dot is dropped, and a match must end at a dot or at the end of the address, so that
// part of a number does not count. The entries "10.1" and "10.1." both cover what starts with
// "10.1." but not what starts with "10.12", where the character after the entry is a 2. An empty
// entry covers nothing.
bool PatchGate::CoversAddress(std::string_view entry, std::string_view address) {
  if (entry.ends_with('.')) entry.remove_suffix(1);
  return !entry.empty() && address.starts_with(entry) &&
         (address.size() == entry.size() || address[entry.size()] == '.');
}

RoutineOf<Result> PatchGate::Check() {
  VessaConfigSetting& config = VessaConfigSetting::Instance();
  if (config.zoneManageType == VessaConfigSetting::ManageType::VessaZoneManager) co_return Result();

  Result result = co_await _FetchZones();
  if (result.Failed()) co_return result;
  // A failure here does not end the check. GetMessage still has texts to give, and the error stays
  // the result only if neither the white list nor an expired zone replaces it below.
  if (config.UsePlatformSDK()) result = co_await _FetchMessages();
  const Message message = GetMessage(Localization::GetCurrentLocale());

  const Checked<const VessaZoneConfig> zone = config.GetCurrentZone();
  if (!zone) {
    // No zone fits this version, but a default one exists: the version counts as expired, so that
    // the result carries that zone's store link. Without either there is no link to offer.
    const Checked<const VessaZoneConfig> newer = config.GetCurrentDefaultZone();
    co_return newer ? Expired(message, *newer) : CannotFoundVersion();
  }

  if (_NeedsWhiteList(*zone)) {
    result = co_await _CheckWhiteList(zone->server_maintenance, zone->expired && _Kind == Kind::Bundles);
  }
  // The white list lifts maintenance only.
  if (result.error == VessaBundleError::ServerMaintenance) {
    result.errorString = message.server_check_msg;
  } else if (zone->expired) {
    result = Expired(message, *zone);
  }
  // Reached even when the result is an error, but not when no zone was found.
  config.ConfigureZone();
  co_return result;
}

bool PatchGate::_NeedsWhiteList(const VessaZoneConfig& zone) const {
  return VessaConfigSetting::Instance().UsePlatformSDK() &&
         (zone.server_maintenance || (zone.expired && _Kind == Kind::Bundles));
}

std::string PatchGate::_FreshAddress(std::string_view file) const {
  const std::string address = m_downloadURL + std::string(file);
  return _Kind == Kind::Bundles ? AttachTimeStamp(address) : address;
}

RoutineOf<Result> PatchGate::_FetchZones() {
  const std::string url = _FreshAddress("/versions.json");
  VessaLogger::Log(_LogTag, "Start versions download from : " + url);
  const HttpTransfer transfer =
      Http::Send({.Url = url, .TimeoutSeconds = PatchTimeLimit(), .MaxBodyBytes = kPatchAnswerMostBytes});
  const HttpResponse response = co_await transfer;
  if (!response.Ok()) co_return Result::NetworkError(response);

  // Text that does not parse becomes a null value and so fails the array test below, like any
  // other wrong shape. An empty array passes.
  const Json json = ParseJson(response.Body).value_or(Json());
  const Json& versions = JsonMember(json, "versions");
  if (!versions.is_array()) co_return Result::JsonParsingFail("versions.json holds no zone list");
  std::vector<VessaZoneConfig> zones;
  for (const Json& zone : versions) zones.push_back(VessaZoneConfig::FromJson(zone));
  VessaConfigSetting::Instance().SetZonesFromCDN(std::move(zones));

  if (const auto zone = VessaConfigSetting::Instance().GetCurrentZone(); zone && _Kind == Kind::Bundles) {
    APIWebRequest::SetURL(zone->sdk_uri);
    APIWebRequest::SetAPIKey(zone->sdk_secretKey);
  }
  co_return Result();
}

RoutineOf<Result> PatchGate::_FetchMessages() {
  const HttpTransfer transfer = Http::Send({.Url = m_downloadURL + "/message.json",
                                            .TimeoutSeconds = PatchTimeLimit(),
                                            .MaxBodyBytes = kPatchAnswerMostBytes});
  const HttpResponse response = co_await transfer;
  if (!response.Ok()) co_return Result::NetworkError(response);

  // Text that does not parse leaves the earlier messages in place and still counts as success.
  if (const std::optional<Json> json = ParseJson(response.Body)) {
    m_messageList.clear();
    for (const Json& entry : JsonMember(*json, "messages")) {
      Message& message = m_messageList.emplace_back();
      JsonRead(entry, "language", message.language);
      JsonRead(entry, "server_check_msg", message.server_check_msg);
      JsonRead(entry, "version_expired", message.version_expired);
    }
  }
  co_return Result();
}

RoutineOf<Result> PatchGate::_CheckWhiteList(bool maintenance, bool expired) {
  const std::string url = _FreshAddress("/whitelist.json");
  VessaLogger::Log(_LogTag, "Start whitelist download from : " + url);
  const HttpTransfer transfer =
      Http::Send({.Url = url, .TimeoutSeconds = PatchTimeLimit(), .MaxBodyBytes = kPatchAnswerMostBytes});
  const HttpResponse response = co_await transfer;

  if (response.IsNetworkError()) co_return Result::Error(VessaBundleError::ServerMaintenance);
  // Expiry is settled before the list is parsed, because no entry can lift it. Check then replaces
  // this bare error with one that has the text and the link.
  if (expired) co_return Result::Error(VessaBundleError::ExpiredVersion);
  const bool admitted = co_await _IsWhiteListed(response.Body);
  co_return maintenance && !admitted ? Result::Error(VessaBundleError::ServerMaintenance) : Result();
}

RoutineOf<bool> PatchGate::_IsWhiteListed(std::string list) {
  const Json json = ParseJson(list).value_or(Json());
  const Utility::IPAddresses addresses = co_await Utility::GetIPAddresses();
  for (const std::string& entry : JsonGet<std::vector<std::string>>(json, "ip_addresses")) {
    for (const std::string& address : {addresses.publicIP, addresses.privateIP}) {
      // DataFiles also asks for equality. CoversAddress still matters there, as it turns down an
      // empty entry, which would equal an empty address.
      if (CoversAddress(entry, address) && (_Kind == Kind::Bundles || entry == address)) co_return true;
    }
  }

  const auto players = JsonGet<std::vector<std::string>>(json, "playerIDs");
  const auto isListed = [&](const std::string& id) {
    // An empty ID is never listed, even if the list holds an empty string.
    return !id.empty() && std::count(players.begin(), players.end(), id);
  };
  if (_Kind == Kind::DataFiles) {
    const VessaSession* session = VessaSession::GetInstance();
    co_return session&& isListed(session->GetPlayerID());
  }
  co_return isListed(ServiceManager::GetPlayerID()) || isListed(ServiceManager::GetGuestPlayerID());
}

}  // namespace farland
