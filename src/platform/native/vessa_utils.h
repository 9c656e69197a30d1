#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace farland {

// What the native SDK tells of the device and does on it. A text that it does not have is empty.
class VessaUtils {
 public:
  using DelegatePermissionAccount = std::function<void(bool bGranted)>;

  // These two need no native SDK.
  static void QuitApp();
  static bool IsMobilePlatform();

  static void RequestPermissionGetAccount(const std::string& szErrorToastMsg, DelegatePermissionAccount callback);
  static void ShowToastMessage(const std::string& szMessage, int32_t nDuration);
  static void CopyToClipBoard(const std::string& szData, const std::string& szToastMessage);
  static std::string GetClipboardString();
  static std::string GetPackageName();
  static std::string GetBundlerVersion();
  static std::string GetShaHash();
  static std::string GetProvisioning();
  static std::string GetCountryCode();
  static std::string GetLanguageCode();
  // -1 when it is not known.
  static int32_t GetURLFileSize(const std::string& szURL);
  // Always false with the null SDK.
  static bool IsNetworkUsable();

  static std::string Base64Encoding(const std::string& EncodingText);
  // Throws for a text that is not Base64.
  static std::string Base64Decoding(const std::string& DecodingText);
};

class VessaLanguageHelper {
 public:
  // The SDK's codes, which differ from ISO 639-1 for a few languages.
  static std::string Get2LetterISOCodeFromSystemLanguage(bool bToUpper);
};

}  // namespace farland
