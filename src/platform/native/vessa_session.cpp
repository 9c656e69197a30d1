#include "platform/native/vessa_session.h"

#include "foundation/vessa_config_setting.h"

namespace farland {
namespace {

VessaChannelInfo ReadChannel(VessaParamParser& answer) {
  return {answer.GetEnumValue<VessaChannel>(), answer.GetStringValue()};
}

VessaChannelOption ReadOption(VessaParamParser& answer) {
  return {answer.GetEnumValue<VessaChannel>(), answer.GetEnumValue<VessaChannelOptionType>(), answer.GetStringValue(),
          answer.GetStringValue()};
}

}  // namespace

void VessaSession::CreateSession() {
  if (GetInstance()) return;
  CallNative("vessa_session_createSession", VessaBridge::Controller().Object().Name(),
             VessaConfigSetting::Instance().ToJson());
  EngineLocal<VessaSession>()._Created = true;
}

VessaSession* VessaSession::GetInstance() {
  VessaSession& session = EngineLocal<VessaSession>();
  return session._Created ? &session : nullptr;
}

void VessaSession::ResetSession() { CallNative("vessa_session_resetSession"); }

void VessaSession::LoginSession(DelegateOf<std::vector<VessaChannelInfo>> callback) {
  VessaBridge::Ask("vessa_session_loginSession", "vessa_login_session_callback", ResultAnd(ListOf(ReadChannel)),
                   callback);
}

std::string VessaSession::GetPlayerID() const { return CallNative<std::string>("vessa_session_getPlayerID"); }

std::string VessaSession::GetGameToken() const { return CallNative<std::string>("vessa_session_getGameToken"); }

std::string VessaSession::GetAppToken() const { return CallNative<std::string>("vessa_session_getApplicationToken"); }

void VessaSession::SetAppToken(const std::string& token) { CallNative("vessa_session_setApplicationToken", token); }

std::string VessaSession::GetChannelID(VessaChannel eChannel) const {
  return CallNative<std::string>("vessa_session_getChannelID", eChannel);
}

void VessaSession::ConnectChannel(VessaChannel eChannel, DelegateOf<std::vector<VessaChannelOption>> callback) {
  VessaBridge::Ask("vessa_channel_connectChannel", "vessa_connect_channel_callback", ResultAnd(ListOf(ReadOption)),
                   callback, eChannel);
}

void VessaSession::SelectChannelOption(const VessaChannelOption& kOption, DelegateOf<VessaChannelOption> callback) {
  VessaBridge::Ask("vessa_channel_selectChannel", "vessa_select_channel_callback", ResultAnd(ReadOption), callback,
                   kOption.channel, kOption.type, kOption.channelID, kOption.playerID);
}

void VessaSession::DisconnectChannel(VessaChannel kChannel, DelegateOf<VessaChannelOption> callback) {
  VessaBridge::Ask("vessa_channel_disconnectChannel", "vessa_disconnect_channel_callback", ResultAnd(ReadOption),
                   callback, kChannel);
}

}  // namespace farland
