#include "platform/desktop/vessa_social.h"

#include "engine/scene/engine.h"

namespace farland::VessaDesktop {

VessaSteam& VessaSteam::Instance() { return EngineLocal<VessaSteam>(); }

void VessaSteam::InitializedSteam(std::string steamID, std::string authTicket) {
  mInitialized = true;
  mSteamID = std::move(steamID);
  mSteamAuthTicket = std::move(authTicket);
}

void VessaSteam::ReleasedSteam() {
  mInitialized = false;
  mSteamID.clear();
  mSteamAuthTicket.clear();
}

VessaResult VessaSteam::ConnectToChannel() {
  if (!mInitialized) return VessaResult::NOT_INITIALIZED;
  if (!std::exchange(mIsConnected, true)) mChannelID = mSteamID;
  return VessaResult::SUCCESS;
}

VessaResult VessaSteam::DisconnectFromChannel() {
  DoDisconnect();
  return mInitialized ? VessaResult::SUCCESS : VessaResult::NOT_INITIALIZED;
}

VessaFacebook& VessaFacebook::Instance() { return EngineLocal<VessaFacebook>(); }

}  // namespace farland::VessaDesktop
