/*
 * Holds the SDK's settings in one shared object, which the static getters look up on each call.
 * Until LoadConfig or a setter has run, they give the initial values below, and both server
 * addresses are empty.
 */
#pragma once

#include <string>
#include <string_view>

namespace farland::VessaDesktop {

// The usual order is LoadConfig, then SetZone: loading alone leaves the billing address empty.
class VessaConfig {
 public:
  // Goes into the server addresses without its dots, so a new version also changes the paths that
  // are called.
  static constexpr std::string_view SDK_VERSION = "0.1";

  static VessaConfig& Instance();

  // A fault is logged; the members read before it keep their new values.
  void LoadConfig(std::string_view text);
  std::string toString() const;

  static void SetZone(std::string zone);
  // Leaves the billing address as it is.
  static void SetCustomURL(std::string_view address);
  static void SetBillingURL(std::string_view address);

  static std::string_view GetSDKVersion() { return SDK_VERSION; }
  // The path is joined on as it stands; the address already ends in a slash, so the path should
  // not start with one.
  static std::string GetAPIServer(std::string_view path = {}) { return Instance().mSvrURL + std::string(path); }
  // Gives the bare path while the billing address is empty, as it is after LoadConfig alone.
  static std::string GetBillingAPIServer(std::string_view path) {
    return Instance().mBillingSvrURL + std::string(path);
  }
  // This and the next three refer into the shared object, so a later load or SetZone shows
  // through; copy the text to keep it.
  static const std::string& GetZone() { return Instance().mZone; }
  static const std::string& GetGameCode() { return Instance().mGameCode; }
  static const std::string& GetGameTitle() { return Instance().mGameTitle; }
  static const std::string& GetMarket() { return Instance().mMarket; }
  static bool UseLog() { return Instance().mUseLog; }
  static bool UseFacebook() { return Instance().mUseFacebook; }
  static bool UseKakao() { return Instance().mUseKakao; }
  static bool UseNaver() { return Instance().mUseNaver; }
  static int GetHttpTimeOutSec() { return Instance().mHttpTimeOutSec; }
  static int GetMaxGameLogCount() { return Instance().mMaxGameLogCount; }
  static int GetSendLogIntervalMin() { return Instance().mSendLogIntervalMin; }

 private:
  // Throws MalformedJson at the first bad member; LoadConfig catches it.
  void ReadMembers(std::string_view text);
  std::string AddressOfZone() const;

  // Stays when the text cannot be read at all, so a first load that fails ends up with the test
  // zone's address.
  std::string mZone = "test";
  std::string mGameCode;
  std::string mGameTitle;
  std::string mMarket = "google";
  bool mUseLog = false;
  int mHttpTimeOutSec = 15;
  int mMaxGameLogCount = 50;
  int mSendLogIntervalMin = 1;
  bool mUseFacebook = false;
  bool mUseKakao = false;
  bool mUseNaver = false;
  std::string mSvrURL;
  std::string mBillingSvrURL;
};

}  // namespace farland::VessaDesktop
