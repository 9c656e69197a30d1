#pragma once

#include <string>

#include "platform/desktop/vessa_result.h"

namespace farland::VessaDesktop {

// The driver of a sign-in channel. It answers at once, and every fact of its account reads "hidden" while it is not
// connected.
class VessaSocial {
 public:
  virtual ~VessaSocial() = default;

  bool IsConnected() const { return mIsConnected; }
  std::string GetChannelID() const { return Shown(mChannelID); }
  std::string GetEmail() const { return Shown(mEmail); }
  std::string GetThumbnailURL() const { return Shown(mThumbnailURL); }
  std::string GetPhotoURL() const { return Shown(mPhotoURL); }

  virtual VessaResult ConnectToChannel() = 0;
  virtual VessaResult DisconnectFromChannel() = 0;
  void DoDisconnect() { mIsConnected = false; }

 protected:
  std::string Shown(const std::string& fact) const { return mIsConnected ? fact : "hidden"; }

  bool mIsConnected = false;
  std::string mChannelID;
  std::string mEmail;
  std::string mThumbnailURL;
  std::string mPhotoURL;
};

// The desktop host hands over the account; this class talks to no client library.
class VessaSteam : public VessaSocial {
 public:
  static VessaSteam& Instance();

  void InitializedSteam(std::string steamID, std::string authTicket);
  // Leaves the driver connected, if it is.
  void ReleasedSteam();
  const std::string& GetSteamID() const { return mSteamID; }
  const std::string& GetTicket() const { return mSteamAuthTicket; }

  VessaResult ConnectToChannel() override;
  VessaResult DisconnectFromChannel() override;

 private:
  bool mInitialized = false;
  std::string mSteamID;
  std::string mSteamAuthTicket;
};

// Refuses everything on the desktop.
class VessaFacebook : public VessaSocial {
 public:
  static VessaFacebook& Instance();

  std::string GetAccessToken() const { return Shown({}); }
  VessaResult ConnectToChannel() override { return VessaResult::PERMISSION; }
  VessaResult DisconnectFromChannel() override { return VessaResult::PERMISSION; }
};

}  // namespace farland::VessaDesktop
