#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "support/checked_ptr.h"
#include "support/json.h"

namespace farland {

// The store kinds of the platform SDK's purchase glue.
FARLAND_ENUM(VessaStoreType, int32_t, AppStore, GooglePlay, CafeBazaar, Steam, Facebook, Onestore, Max);

// The servers of one region, for one application version in one market.
struct VessaZoneConfig {
  static VessaZoneConfig FromJson(const Json& json);

  std::string version;
  std::string market;  // the name of a MarketType
  bool server_maintenance = false;
  std::string server_address;
  int32_t server_port = 0;
  bool expired = false;
  std::string sdk_uri;  // ends with '/'
  std::string billing_uri;
  std::string bundle_uri;
  std::string download_uri;  // the application's store page
  std::string table_uri;
  std::string arrange_uri;
  std::string zone_uri;
  std::string log_uri;
  std::string patchnote_uri;
  std::string sdk_secretKey;
  int32_t data_version = 0;
  bool use_notice = false;
};

// A row of the built-in zone table.
struct VessaZoneConfigExtend {
  std::string alias;
  std::string cdn_uri;
  VessaZoneConfig _config;
};

// What this build is made for. The fields are the members of the settings section "SDKConfiguration".
class VessaConfigSetting {
 public:
  FARLAND_NESTED_ENUM(PlatformSDKUseType, int32_t, UseAlways, UseOnlyBuild, NotUse);
  FARLAND_NESTED_ENUM(ManageType, int32_t, VessaZoneManager, CDN);
  FARLAND_NESTED_ENUM(MarketType, int32_t, GooglePlay, AppleGameCenter, Steam, FacebookGameRoom, CafeBazaar, Onestore,
                      StandaloneWindow, StandaloneWindow64, StandaloneLinux, Max);
  FARLAND_NESTED_ENUM(ProvisioningType, int32_t, development, appstore, adhoc, inhouse);

  struct VessaMarketPackage {
    MarketType eMarket{};
    std::string packageName;
  };

  // Read from the settings on first use.
  static VessaConfigSetting& Instance();
  // The application's version and the current zone's data version: "1.0.7.12".
  static std::string GetCurrentGameVersion();

  void Read(const Json& json);
  // The configuration text for the platform SDK's session.
  std::string ToJson() const;

  bool UsePlatformSDK() const { return usePlatformSDKType != PlatformSDKUseType::NotUse; }
  MarketType GetExactMarketType() const { return market; }
  Checked<const VessaMarketPackage> GetMarketPackage(MarketType eType) const;
  // The public key at this market's store. Markets that have none read "" and ignore a write.
  std::string IAPPubKey() const;
  void SetIAPPubKey(std::string key);

  // Selects a row of the built-in table, and with it that table.
  void SetZone(std::string alias);
  void SetZonesFromCDN(std::vector<VessaZoneConfig> zones);
  // Each is null when there is no such zone. A record stays valid when its list is replaced.
  Checked<const VessaZoneConfigExtend> GetZone(std::string_view alias) const;
  Checked<const VessaZoneConfig> GetZoneFromCDN() const;
  Checked<const VessaZoneConfig> GetDefaultZoneFromCDN() const;
  // In CDN mode there is none until the patcher has handed in the list.
  Checked<const VessaZoneConfig> GetCurrentZone() const;
  // This market's zone whatever the version: without a current zone, it tells an outdated client where to update.
  Checked<const VessaZoneConfig> GetCurrentDefaultZone() const;
  std::string FindCurrentCDNURL() const;
  // Both are empty without a current zone.
  std::string GetCurrentNoticeURL(std::string_view languageCode, uint32_t eventSeq) const;
  std::string GetCurrentViewURL(std::string_view languageCode, uint32_t eventSeq) const;

  // Announces the current zone, if there is one, so that the platform SDK can take its addresses.
  void ConfigureZone();
  Subject<VessaZoneConfig> ZoneConfigured;

  PlatformSDKUseType usePlatformSDKType = PlatformSDKUseType::UseAlways;
  ManageType zoneManageType = ManageType::VessaZoneManager;
  std::string zone;
  std::string sdk_url;  // in CDN mode, the patch server
  std::string gameTitle;
  std::string gameCode;
  MarketType market = MarketType::GooglePlay;
  bool useLog = false;
  int32_t httpTimeOutSec = 15;
  int32_t maxGameLogDataCount = 50;
  int32_t sendGameLogDataIntervalMin = 1;
  bool useFacebookLoginViewInApp = false;
  ProvisioningType currentProvisioning = ProvisioningType::development;
  std::string logServerAddr;
  std::string generatedDate;
  std::vector<VessaZoneConfigExtend> configuredZone;
  std::vector<VessaMarketPackage> marketPackageInfos;
  bool facebook = false;
  std::string facebookAppID;
  bool kakao = false;
  std::string kakaoAppID;
  bool naver = false;
  std::string naver_oauth_client_id;
  std::string naver_oauth_client_secret;
  std::string naver_oauth_client_name;
  std::string sdkPath;
  std::string mainActivity = "com.corvella.VessaPlayerActivity";
  bool customPush = false;
  bool useSDKLog = false;
  bool sendSDKLogToEngine = false;
  bool useIAP = false;
  VessaStoreType IAPStore = VessaStoreType::AppStore;
  std::string IAPKeyForGoogle;
  std::string IAPKeyForCafeBazaar;
  std::string pushServiceName = "com.corvella.sample.GCMCustomIntentService";
  bool pushNotify = false;
  bool useATSWhiteList = false;
  std::vector<std::string> ATSWhiteList;

 private:
  std::string NoticeAddress(std::string_view format, std::string_view languageCode, uint32_t eventSeq) const;

  std::vector<VessaZoneConfig> configuredZoneFromCDN;
  // One list for each earlier patch run, kept because callers may still hold their records.
  std::vector<std::vector<VessaZoneConfig>> _ReplacedLists;
};

namespace VessaConfigSettingExtension {

// Max for a market without a store.
VessaStoreType ToStore(VessaConfigSetting::MarketType eMarketType);

}  // namespace VessaConfigSettingExtension
}  // namespace farland
