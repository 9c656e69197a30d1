/*
 * Loads the build's configuration from the settings and works out which zone is current, from
 * which the version text and the notice addresses follow. zoneManageType decides the source: an
 * alias looked up in the built-in table, or a match by version and market in the list given to
 * SetZonesFromCDN. Lookups return pointers into those lists instead of copies, so the way a list
 * is replaced matters to whoever still holds a record. Selecting a zone announces nothing;
 * ConfigureZone does that as a separate step afterwards.
 */
#include "foundation/vessa_config_setting.h"

#include <algorithm>

#include "engine/device/device.h"
#include "engine/scene/engine.h"
#include "foundation/settings.h"
#include "support/text_format.h"

namespace farland {
namespace {

// Lets EngineLocal build a configuration that is already filled, while a plain VessaConfigSetting
// starts with its defaults alone.
struct LoadedConfig : VessaConfigSetting {
  LoadedConfig() { Read(Settings::Value("SDKConfiguration")); }
};

// Gives the address of the element inside `rows`, or null when none passes. The vector must
// outlive the result, and among duplicates the earliest row wins.
template <class Row, class Test>
Checked<const Row> First(const std::vector<Row>& rows, Test test) {
  const auto found = std::find_if(rows.begin(), rows.end(), test);
  return found == rows.end() ? nullptr : &*found;
}

}  // namespace

// The quoted keys belong to the JSON format. A field may be renamed freely, but its key must stay
// as the data spells it.
VessaZoneConfig VessaZoneConfig::FromJson(const Json& json) {
  VessaZoneConfig zone;
  JsonRead(json, "version", zone.version);
  JsonRead(json, "market", zone.market);
  JsonRead(json, "server_maintenance", zone.server_maintenance);
  JsonRead(json, "server_address", zone.server_address);
  JsonRead(json, "server_port", zone.server_port);
  JsonRead(json, "expired", zone.expired);
  JsonRead(json, "sdk_uri", zone.sdk_uri);
  JsonRead(json, "billing_uri", zone.billing_uri);
  JsonRead(json, "bundle_uri", zone.bundle_uri);
  JsonRead(json, "download_uri", zone.download_uri);
  JsonRead(json, "table_uri", zone.table_uri);
  JsonRead(json, "arrange_uri", zone.arrange_uri);
  JsonRead(json, "zone_uri", zone.zone_uri);
  JsonRead(json, "log_uri", zone.log_uri);
  JsonRead(json, "patchnote_uri", zone.patchnote_uri);
  JsonRead(json, "sdk_secretKey", zone.sdk_secretKey);
  JsonRead(json, "data_version", zone.data_version);
  JsonRead(json, "use_notice", zone.use_notice);
  return zone;
}

VessaConfigSetting& VessaConfigSetting::Instance() { return EngineLocal<LoadedConfig>(); }

std::string VessaConfigSetting::GetCurrentGameVersion() {
  const Checked<const VessaZoneConfig> current = Instance().GetCurrentZone();
  return FormatText("{0}.{1}", Device::Facts().AppVersion, current ? current->data_version : 0);
}

void VessaConfigSetting::Read(const Json& json) {
  JsonRead(json, "usePlatformSDKType", usePlatformSDKType);
  JsonRead(json, "zoneManageType", zoneManageType);
  JsonRead(json, "zone", zone);
  JsonRead(json, "sdk_url", sdk_url);
  JsonRead(json, "gameTitle", gameTitle);
  JsonRead(json, "gameCode", gameCode);
  JsonRead(json, "market", market);
  JsonRead(json, "useLog", useLog);
  JsonRead(json, "httpTimeOutSec", httpTimeOutSec);
  JsonRead(json, "maxGameLogDataCount", maxGameLogDataCount);
  JsonRead(json, "sendGameLogDataIntervalMin", sendGameLogDataIntervalMin);
  JsonRead(json, "useFacebookLoginViewInApp", useFacebookLoginViewInApp);
  JsonRead(json, "currentProvisioning", currentProvisioning);
  JsonRead(json, "logServerAddr", logServerAddr);
  JsonRead(json, "generatedDate", generatedDate);
  JsonRead(json, "facebook", facebook);
  JsonRead(json, "facebookAppID", facebookAppID);
  JsonRead(json, "kakao", kakao);
  JsonRead(json, "kakaoAppID", kakaoAppID);
  JsonRead(json, "naver", naver);
  JsonRead(json, "naver_oauth_client_id", naver_oauth_client_id);
  JsonRead(json, "naver_oauth_client_secret", naver_oauth_client_secret);
  JsonRead(json, "naver_oauth_client_name", naver_oauth_client_name);
  JsonRead(json, "sdkPath", sdkPath);
  JsonRead(json, "mainActivity", mainActivity);
  JsonRead(json, "customPush", customPush);
  JsonRead(json, "useSDKLog", useSDKLog);
  JsonRead(json, "sendSDKLogToEngine", sendSDKLogToEngine);
  JsonRead(json, "useIAP", useIAP);
  JsonRead(json, "IAPStore", IAPStore);
  JsonRead(json, "IAPKeyForGoogle", IAPKeyForGoogle);
  JsonRead(json, "IAPKeyForCafeBazaar", IAPKeyForCafeBazaar);
  JsonRead(json, "pushServiceName", pushServiceName);
  JsonRead(json, "pushNotify", pushNotify);
  JsonRead(json, "useATSWhiteList", useATSWhiteList);
  JsonRead(json, "ATSWhiteList", ATSWhiteList);
  // Rows are added to what the table already holds. The braces fill VessaZoneConfigExtend by
  // position, so their order must follow its declaration: alias, cdn_uri, _config.
  for (const Json& row : JsonMember(json, "configuredZone")) {
    configuredZone.push_back({JsonGet<std::string>(row, "alias"), JsonGet<std::string>(row, "cdn_uri"),
                              VessaZoneConfig::FromJson(JsonMember(row, "_config"))});
  }
  for (const Json& row : JsonMember(json, "marketPackageInfos")) {
    marketPackageInfos.push_back({JsonGet<MarketType>(row, "eMarket"), JsonGet<std::string>(row, "packageName")});
  }
}

// The keys are not those that Read takes: `facebook` is read from "facebook" but written as
// "UseFacebook". The market goes out by name, and neither the zone table nor the store keys are
// included.
std::string VessaConfigSetting::ToJson() const {
  return WriteJson({
      {"Zone", zone},
      {"GameCode", gameCode},
      {"GameTitle", gameTitle},
      {"Market", EnumName(market)},
      {"UseLog", useLog},
      {"HttpTimeOutSec", httpTimeOutSec},
      {"MaxGameLogDataCount", maxGameLogDataCount},
      {"SendGameLogDataIntervalMin", sendGameLogDataIntervalMin},
      {"UseFacebook", facebook},
      {"UseKakao", kakao},
      {"UseNaver", naver},
  });
}

Checked<const VessaConfigSetting::VessaMarketPackage> VessaConfigSetting::GetMarketPackage(MarketType eType) const {
  return First(marketPackageInfos, [&](const VessaMarketPackage& row) { return row.eMarket == eType; });
}

std::string VessaConfigSetting::IAPPubKey() const {
  if (market == MarketType::GooglePlay) return IAPKeyForGoogle;
  return market == MarketType::CafeBazaar ? IAPKeyForCafeBazaar : "";
}

// Must branch on the same markets as IAPPubKey, or a key written here would not be the one read
// back.
void VessaConfigSetting::SetIAPPubKey(std::string key) {
  if (market == MarketType::GooglePlay) {
    IAPKeyForGoogle = std::move(key);
  } else if (market == MarketType::CafeBazaar) {
    IAPKeyForCafeBazaar = std::move(key);
  }
}

// Switches the mode as well, because GetCurrentZone ignores the alias in CDN mode. The alias is
// not checked here: an unknown one shows up later as a null current zone.
void VessaConfigSetting::SetZone(std::string alias) {
  zone = std::move(alias);
  zoneManageType = ManageType::VessaZoneManager;
}

void VessaConfigSetting::SetZonesFromCDN(std::vector<VessaZoneConfig> zones) {
  // Moving a vector keeps its elements where they are, so pointers into the old list stay valid
  // once it sits in _ReplacedLists; a copy would leave them dangling. The first call stores the
  // initial empty list, and each further call adds one more.
  _ReplacedLists.push_back(std::exchange(configuredZoneFromCDN, std::move(zones)));
}

Checked<const VessaZoneConfigExtend> VessaConfigSetting::GetZone(std::string_view alias) const {
  return First(configuredZone, [&](const VessaZoneConfigExtend& row) { return row.alias == alias; });
}

// Both parts must match exactly. A client at "1.0.7" finds nothing in a list that has only "1.0.6"
// for its market. The row's market is text, hence the comparison with the enumerator's name.
Checked<const VessaZoneConfig> VessaConfigSetting::GetZoneFromCDN() const {
  return First(configuredZoneFromCDN, [&](const VessaZoneConfig& row) {
    return row.version == Device::Facts().AppVersion && row.market == EnumName(market);
  });
}

// With the version left out, several rows may fit and the first in the list is taken, so the order
// of the list matters.
Checked<const VessaZoneConfig> VessaConfigSetting::GetDefaultZoneFromCDN() const {
  return First(configuredZoneFromCDN, [&](const VessaZoneConfig& row) { return row.market == EnumName(market); });
}

Checked<const VessaZoneConfig> VessaConfigSetting::GetCurrentZone() const {
  if (zoneManageType == ManageType::CDN) return GetZoneFromCDN();
  const Checked<const VessaZoneConfigExtend> row = GetZone(zone);
  // Points into the row of the built-in table, so the result is good only while configuredZone is
  // left unchanged.
  return row ? &row->_config : nullptr;
}

// The built-in table has no separate default, so outside CDN mode this is the current zone and may
// be null too.
Checked<const VessaZoneConfig> VessaConfigSetting::GetCurrentDefaultZone() const {
  return zoneManageType == ManageType::CDN ? GetDefaultZoneFromCDN() : GetCurrentZone();
}

std::string VessaConfigSetting::FindCurrentCDNURL() const {
  // Needs no zone, so the address is available before any list has been handed in.
  if (zoneManageType == ManageType::CDN) return sdk_url;
  const Checked<const VessaZoneConfigExtend> row = GetZone(zone);
  return row ? row->cdn_uri : "";
}

// Differs from GetCurrentViewURL only in the path of its pattern; NoticeAddress fills both, so the
// placeholders must keep the same numbering.
std::string VessaConfigSetting::GetCurrentNoticeURL(std::string_view languageCode, uint32_t eventSeq) const {
  return NoticeAddress("{0}v1/notice?type={1}&n_type=event&seq={2}", languageCode, eventSeq);
}

std::string VessaConfigSetting::GetCurrentViewURL(std::string_view languageCode, uint32_t eventSeq) const {
  return NoticeAddress("{0}v1/notice/view?type={1}&n_type=event&seq={2}", languageCode, eventSeq);
}

std::string VessaConfigSetting::NoticeAddress(std::string_view format, std::string_view languageCode,
                                              uint32_t eventSeq) const {
  const Checked<const VessaZoneConfig> current = GetCurrentZone();
  // The pattern puts "v1" straight after sdk_uri, which is why that must end with '/'. The
  // language is cut to two characters: "en-US" and event 7 end in "type=en&n_type=event&seq=7". A
  // shorter or empty code passes unchanged, since substr from 0 does not throw.
  return current ? FormatText(format, current->sdk_uri, languageCode.substr(0, 2), eventSeq) : "";
}

// Call it after SetZone or SetZonesFromCDN, as neither emits by itself. Without a current zone,
// subscribers hear nothing.
void VessaConfigSetting::ConfigureZone() {
  if (const Checked<const VessaZoneConfig> current = GetCurrentZone()) ZoneConfigured.Emit(*current);
}

// Maps by name because the two enums list their members in different orders, so a cast would pick
// the wrong store. FacebookGameRoom and the standalone builds fall through to Max.
VessaStoreType VessaConfigSettingExtension::ToStore(VessaConfigSetting::MarketType eMarketType) {
  using enum VessaConfigSetting::MarketType;
  switch (eMarketType) {
    case GooglePlay: return VessaStoreType::GooglePlay;
    case AppleGameCenter: return VessaStoreType::AppStore;
    case Steam: return VessaStoreType::Steam;
    case CafeBazaar: return VessaStoreType::CafeBazaar;
    case Onestore: return VessaStoreType::Onestore;
    default: return VessaStoreType::Max;
  }
}

}  // namespace farland
