#include "platform/desktop/strict_json.h"
#include "platform/desktop/vessa_config.h"
#include "platform/desktop/vessa_meta_data.h"
#include "platform/desktop/vessa_session.h"
#include "platform/desktop/vessa_social.h"

namespace farland::VessaDesktop {
namespace {

using namespace VessaMetaData;
using enum VessaChannelOptionType;

constexpr VessaChannel kChannelsWithDrivers[] = {VessaChannel::Facebook, VessaChannel::Steam};

std::string Number(VessaChannel channel) { return std::to_string(static_cast<int>(channel)); }

}  // namespace

VessaSocial* VessaSession::GetSocialInstance(VessaChannel channel) {
  if (channel == VessaChannel::Facebook) return &VessaFacebook::Instance();
  if (channel == VessaChannel::Steam) return &VessaSteam::Instance();
  return nullptr;
}

std::string VessaSession::GetSavedChannelID(VessaChannel channel) const {
  const auto link = std::ranges::find(mChannelList, channel, &VessaChannelInfo::channel);
  return link == mChannelList.end() ? "" : link->channelID;
}

void VessaSession::UpdateChannelID(VessaChannel channel, std::string id) {
  const auto link = std::ranges::find(mChannelList, channel, &VessaChannelInfo::channel);
  if (link != mChannelList.end()) {
    link->channelID = std::move(id);
  } else if (GetSocialInstance(channel) && !id.empty()) {
    mChannelList.push_back({channel, std::move(id)});
  }
}

std::string VessaSession::GetChannelID(VessaChannel eChannel) const {
  const VessaSocial* driver = GetSocialInstance(eChannel);
  return driver && driver->GetChannelID() == GetSavedChannelID(eChannel) ? driver->GetChannelID() : "";
}

void VessaSession::DoChannelAutoLogin() {
  for (const VessaChannel channel : kChannelsWithDrivers) {
    VessaSocial& driver = *GetSocialInstance(channel);
    const std::string linked = GetSavedChannelID(channel);
    if (linked.empty() || driver.ConnectToChannel() != VessaResult::SUCCESS || driver.GetChannelID() != linked) {
      driver.DoDisconnect();
    }
  }
}

void VessaSession::ConnectChannel(VessaChannel nChannelNum, DelegateResultWithChannelOptions callback) {
  if (!IsInstance()) return callback(VessaResult::NOT_INITIALIZED, {});
  VessaSocial* driver = GetSocialInstance(nChannelNum);
  const VessaResult result = driver ? driver->ConnectToChannel() : VessaResult::UNKNOWN;
  if (result != VessaResult::SUCCESS) return callback(result, {});
  InquiryChannelUser(nChannelNum, driver->GetChannelID(), std::move(callback));
}

void VessaSession::InquiryChannelUser(VessaChannel channel, std::string channelID,
                                      DelegateResultWithChannelOptions callback) {
  const auto answered = [=, this](VessaResult result, const std::string& answer) {
    const bool unowned = result == VessaResult::API_FAILED_INQUIRY_CHANNEL;
    std::string owner;
    result = VessaHttpUtil::Read(unowned ? VessaResult::SUCCESS : result, answer,
                                 [&](const Json& json) { owner = RequireText(json, "PlayerID"); });
    if (result != VessaResult::SUCCESS) return callback(result, {});
    OfferChannelOptions({channel, channelID}, unowned ? std::nullopt : std::optional(owner), callback);
  };
  VessaHttpUtil::DoRequest(this, VessaConfig::GetAPIServer(API_INQUIRY_CHANNEL),
                           {{"ChannelType", Number(channel)}, {"ChannelID", channelID}}, answered);
}

void VessaSession::OfferChannelOptions(const VessaChannelInfo& account, const std::optional<std::string>& owner,
                                       const DelegateResultWithChannelOptions& callback) {
  const auto& [channel, id] = account;
  const std::string player = GetPlayerID();
  std::vector<VessaChannelOption> options{{channel, UpdateChannelConnection, id, player},
                                          {channel, NewChannelConnection, id, ""},
                                          {channel, Cancel, id, player}};
  if (owner) options.insert(options.begin(), {channel, LoadChannelConnection, id, *owner});

  const std::string linked = GetSavedChannelID(channel);
  if (!linked.empty() && linked != id) return callback(VessaResult::CONNECT_CHANNEL_INFORMATION_MODIFIED, options);
  if (!owner) return callback(VessaResult::CONNECT_CHANNEL_NEW_CHANNELID, options);
  if (*owner != player) return callback(VessaResult::CONNECT_CHANNEL_USED_CHANNELID, options);
  UpdateChannelID(channel, id);
  callback(VessaResult::SUCCESS, options);
}

void VessaSession::SelectChannel(const VessaChannelOption& kOption, DelegateResult callback) {
  if (kOption.type == NewChannelConnection) return StartNewPlayer(kOption, std::move(callback));
  if (kOption.type == UpdateChannelConnection) return RequestLink(API_CONNECT_CHANNEL, kOption, std::move(callback));
  if (kOption.type == LoadChannelConnection) return SwitchPlayer(kOption, std::move(callback));
  VessaSocial* driver = GetSocialInstance(kOption.channel);
  if (kOption.type != Cancel || !driver) return callback(VessaResult::UNKNOWN);
  driver->DisconnectFromChannel();
  callback(VessaResult::SUCCESS);
}

void VessaSession::StartNewPlayer(VessaChannelOption option, DelegateResult callback) {
  ResetSession();
  SignInSession(false, [=, this](VessaResult result, const auto&) {
    result == VessaResult::SUCCESS ? RequestLink(API_CONNECT_CHANNEL, option, callback) : callback(result);
  });
}

void VessaSession::SwitchPlayer(const VessaChannelOption& option, DelegateResult callback) {
  RequestLink(API_LOAD_CHANNEL, option, [=, this](VessaResult result) {
    if (result != VessaResult::SUCCESS) return callback(result);
    DoChannelsLogoutExceptThis(option.channel);
    SignInSession(true, [callback](VessaResult signedIn, const auto&) { callback(signedIn); });
  });
}

void VessaSession::RequestLink(std::string_view path, const VessaChannelOption& option, DelegateResult callback) {
  const VessaSocial* driver = GetSocialInstance(option.channel);
  const VessaHttpUtil::Parameters parameters{{"ChannelType", Number(option.channel)},
                                             {"ChannelID", option.channelID},
                                             {"PlayerID", GetPlayerID()},
                                             {"Email", driver ? driver->GetEmail() : ""}};
  const auto read = [this, option](const Json& answer) {
    if (!RequireMember(answer, "PlayerID").is_null()) StorePlayerID(RequireText(answer, "PlayerID"));
    UpdateChannelID(option.channel, option.channelID);
  };
  Post(VessaConfig::GetAPIServer(path), parameters, read, std::move(callback));
}

void VessaSession::DoChannelsLogoutExceptThis(VessaChannel eChannel) {
  for (const VessaChannel channel : kChannelsWithDrivers) {
    if (channel == eChannel) continue;
    GetSocialInstance(channel)->DoDisconnect();
    UpdateChannelID(channel, "");
  }
}

void VessaSession::DisconnectChannel(VessaChannel nChannelNum, DelegateResult callback) {
  VessaSocial* driver = GetSocialInstance(nChannelNum);
  if (!driver) return callback(VessaResult::UNKNOWN);
  // This one request names the channel, where the others number it.
  const VessaHttpUtil::Parameters parameters{
      {"ChannelType", EnumName(nChannelNum)}, {"ChannelID", driver->GetChannelID()}, {"PlayerID", GetPlayerID()}};
  if (const VessaResult result = driver->DisconnectFromChannel(); result != VessaResult::SUCCESS)
    return callback(result);
  const auto unlink = [=, this](const Json&) { UpdateChannelID(nChannelNum, ""); };
  Post(VessaConfig::GetAPIServer(API_DISCONNECT_CHANNEL), parameters, unlink, std::move(callback));
}

}  // namespace farland::VessaDesktop
