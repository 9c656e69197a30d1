#include "platform/native/vessa_utils.h"

#include <stdexcept>

#include "engine/device/device.h"
#include "platform/native/vessa_bridge.h"
#include "platform/utility.h"
#include "support/crypto.h"
#include "support/strings.h"

namespace farland {
namespace {

std::string SdkLanguageCode() {
  switch (Services::Utility::GetSystemLanguage()) {
    case SystemLanguage::Belarusian: return "by";
    case SystemLanguage::Bulgarian: return "be";
    case SystemLanguage::Korean: return "kr";
    case SystemLanguage::SerboCroatian: return "hr";
    default: return Services::Utility::GetCurrentLanguageISO();
  }
}

}  // namespace

void VessaUtils::QuitApp() { Engine::Current().RequestQuit(); }

bool VessaUtils::IsMobilePlatform() { return Device::IsPhone(); }

void VessaUtils::RequestPermissionGetAccount(const std::string& szErrorToastMsg, DelegatePermissionAccount callback) {
  const auto read = [](VessaParamParser& answer) { return std::tuple{answer.GetBoolValue()}; };
  VessaBridge::Ask("vessa_permission_account", "vessa_permission_account_callback", read, callback, szErrorToastMsg);
}

void VessaUtils::ShowToastMessage(const std::string& szMessage, int32_t nDuration) {
  CallNative("vessa_show_toast_message", szMessage, nDuration);
}

void VessaUtils::CopyToClipBoard(const std::string& szData, const std::string& szToastMessage) {
  CallNative("vessa_copy_to_clipboard", szData, szToastMessage);
}

std::string VessaUtils::GetClipboardString() { return CallNative<std::string>("vessa_get_clipboardText"); }

std::string VessaUtils::GetPackageName() { return CallNative<std::string>("vessa_get_packet_name"); }

std::string VessaUtils::GetBundlerVersion() { return CallNative<std::string>("vessa_get_bundle_version"); }

std::string VessaUtils::GetShaHash() { return CallNative<std::string>("vessa_get_sha_hash"); }

std::string VessaUtils::GetProvisioning() { return CallNative<std::string>("vessa_get_provisioning"); }

std::string VessaUtils::GetCountryCode() { return CallNative<std::string>("vessa_get_country_code"); }

std::string VessaUtils::GetLanguageCode() { return CallNative<std::string>("vessa_get_language_code"); }

int32_t VessaUtils::GetURLFileSize(const std::string& szURL) {
  return CallNative<int32_t>("vessa_get_url_file_size", szURL);
}

bool VessaUtils::IsNetworkUsable() { return CallNative<bool>("vessa_network_usable"); }

std::string VessaUtils::Base64Encoding(const std::string& EncodingText) { return ToBase64(EncodingText); }

std::string VessaUtils::Base64Decoding(const std::string& DecodingText) {
  std::optional<std::string> text = FromBase64(DecodingText);
  if (!text) throw std::invalid_argument("the text is not Base64");
  return std::move(*text);
}

std::string VessaLanguageHelper::Get2LetterISOCodeFromSystemLanguage(bool bToUpper) {
  return bToUpper ? ToUpper(SdkLanguageCode()) : SdkLanguageCode();
}

}  // namespace farland
