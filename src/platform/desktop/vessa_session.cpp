#include "platform/desktop/vessa_session.h"

#include "engine/device/device.h"
#include "platform/desktop/safe_player_prefs.h"
#include "platform/desktop/strict_json.h"
#include "platform/desktop/vessa_config.h"
#include "platform/desktop/vessa_meta_data.h"
#include "platform/desktop/vessa_social.h"
#include "platform/desktop/vessa_utils.h"
#include "support/crypto.h"

namespace farland::VessaDesktop {
namespace {

using namespace VessaMetaData;

std::string RandomUuid() {
  std::string bytes = SecureRandomBytes(16);
  bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
  return ToUpper(ToHex(bytes));
}

}  // namespace

VessaSession& VessaSession::Instance() {
  if (InstanceExists()) return *SingletonClass::Instance();
  return SceneObject::Create("VessaSDKDesktop.VessaSession").Add<VessaSession>();
}

bool VessaSession::CreateSession(std::string_view configData) {
  VessaConfig::Instance().LoadConfig(configData);
  return true;
}

void VessaSession::ResetSession() {
  SafePlayerPrefs::SetInt(PROPERTY_IS_FIRST, 1);
  SafePlayerPrefs::DeleteKey(PROPERTY_DEVICE_ID);
  for (const VessaChannelInfo& link : std::exchange(Instance().mChannelList, {})) {
    GetSocialInstance(link.channel)->DoDisconnect();
  }
}

void VessaSession::Post(std::string_view address, const VessaHttpUtil::Parameters& parameters,
                        std::function<void(const Json&)> read, DelegateResult callback) {
  VessaHttpUtil::DoRequest(Instance(), address, parameters, [=](VessaResult result, const std::string& answer) {
    callback(read ? VessaHttpUtil::Read(result, answer, read) : result);
  });
}

std::string VessaSession::GetPlayerID() { return SafePlayerPrefs::GetString(PROPERTY_DEVICE_ID); }

void VessaSession::StorePlayerID(std::string_view id) { SafePlayerPrefs::SetString(PROPERTY_DEVICE_ID, id); }

std::string VessaSession::MakePlayerID() {
  if (GetPlayerID().empty()) StorePlayerID(RandomUuid());
  return ToUpper(Replace(GetPlayerID(), "-", ""));
}

std::string VessaSession::GetGameToken() { return VessaSteam::Instance().GetTicket(); }

std::string VessaSession::GetApplicationToken() const {
  return VessaUtils::GetSHA256(GetPlayerID() + m_applicationToken + Device::Facts().AppVersion + m_gameToken);
}

void VessaSession::SignInSession(bool bAutoLogin, DelegateResultWithChannelList callback) {
  ClearChannelInfo();
  const VessaHttpUtil::Parameters parameters{
      {"PlayerID", MakePlayerID()},
      {"IsFirstCreated", std::to_string(SafePlayerPrefs::GetInt(PROPERTY_IS_FIRST, 1))},
      {"AppToken", std::string(PROPERTY_NONE_APP_TOKEN)},
      {"OSType", "0"},
      {"CountryCode", VessaUtils::GetCountryCode()},
      {"LanguageCode", VessaUtils::GetLanguageCode()}};
  const auto read = [this](const Json& answer) { ReadSignIn(answer); };
  Post(VessaConfig::GetAPIServer(API_USER_SIGNIN), parameters, read, [=, this](VessaResult result) {
    if (result != VessaResult::SUCCESS) return callback(result, {});
    if (bAutoLogin) DoChannelAutoLogin();
    callback(result, std::vector(mChannelList));
  });
}

void VessaSession::ReadSignIn(const Json& answer) {
  if (const std::string id = RequireText(answer, "PlayerID"); !id.empty()) StorePlayerID(id);
  m_gameToken = RequireText(answer, "GameToken");
  for (const Json& link : RequireRecords(answer, "ChannelInfo", "ChannelNum")) {
    UpdateChannelID(static_cast<VessaChannel>(RequireNumber(link, "ChannelNum")), RequireText(link, "ChannelID"));
  }
  SafePlayerPrefs::SetInt(PROPERTY_IS_FIRST, 0);
}

}  // namespace farland::VessaDesktop
