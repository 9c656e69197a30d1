/*
 * Fills the SDK's shared configuration from JSON and works out the server addresses. The zone
 * picks an address from the settings, and WithVersion adds the version to it. Loading and the
 * setters overwrite each other's addresses, so the last call wins.
 */
#include "platform/desktop/vessa_config.h"

#include "engine/scene/engine.h"
#include "foundation/settings.h"
#include "platform/desktop/strict_json.h"
#include "platform/desktop/vessa_log.h"
#include "support/text_format.h"

namespace farland::VessaDesktop {
namespace {

// Puts no slash before the version, so the address must end in one: with version 0.1, "host/"
// becomes "host/v01/".
std::string WithVersion(std::string_view address) {
  return fmt::format("{}v{}/", address, Replace(VessaConfig::SDK_VERSION, ".", ""));
}

}  // namespace

VessaConfig& VessaConfig::Instance() { return EngineLocal<VessaConfig>(); }

void VessaConfig::LoadConfig(std::string_view text) {
  try {
    ReadMembers(text);
  } catch (const MalformedJson& error) {
    VessaLog::LogError(fmt::format("JsonData => {}", text));
    VessaLog::LogError(fmt::format("Error occured => {}", error.what()));
  }
  // Done after a fault too, from whatever zone is held by then. A billing address set earlier is
  // dropped.
  mSvrURL = AddressOfZone();
  mBillingSvrURL.clear();
}

// Writes straight into the fields, so the order matters when a member is bad: a fault at "Market"
// leaves the new zone, code and title beside the old market and all that follows it.
void VessaConfig::ReadMembers(std::string_view text) {
  const Json json = RequireJson(text);
  mZone = RequireText(json, "Zone");
  mGameCode = RequireText(json, "GameCode");
  mGameTitle = RequireText(json, "GameTitle");
  mMarket = RequireText(json, "Market");
  mUseLog = RequireBool(json, "UseLog");
  mHttpTimeOutSec = RequireNumber(json, "HttpTimeOutSec");
  mMaxGameLogCount = RequireNumber(json, "MaxGameLogDataCount");
  mSendLogIntervalMin = RequireNumber(json, "SendGameLogDataIntervalMin");
  mUseFacebook = RequireBool(json, "UseFacebook");
  mUseKakao = RequireBool(json, "UseKakao");
  mUseNaver = RequireBool(json, "UseNaver");
}

std::string VessaConfig::toString() const {
  return FormatText(
      "Configuration{{Zone={0}, GameCode={1}, GameTitle={2}, Market={3}, UseLog={4}, HttpTimeOutSec={5}, "
      "MaxGameLogCount={6}, SendLogIntervalMin={7}}}",
      mZone, mGameCode, mGameTitle, mMarket, mUseLog, mHttpTimeOutSec, mMaxGameLogCount, mSendLogIntervalMin);
}

void VessaConfig::SetZone(std::string zone) {
  VessaConfig& config = Instance();
  config.mZone = std::move(zone);
  config.mBillingSvrURL = config.mSvrURL = config.AddressOfZone();
}

void VessaConfig::SetCustomURL(std::string_view address) {
  // Only a label here, as the address comes from the caller. AddressOfZone would take "custom" for
  // a live zone.
  Instance().mZone = "custom";
  Instance().mSvrURL = WithVersion(address);
}

void VessaConfig::SetBillingURL(std::string_view address) { Instance().mBillingSvrURL = WithVersion(address); }

std::string VessaConfig::AddressOfZone() const {
  // Any name but these two means live, a misspelt one included: "dev" reads "desktop_sdk.devUrl",
  // while "Dev" reads "desktop_sdk.liveUrl".
  const bool live = mZone != "dev" && mZone != "test";
  return WithVersion(Settings::Get<std::string>(fmt::format("desktop_sdk.{}Url", live ? "live" : mZone)));
}

}  // namespace farland::VessaDesktop
