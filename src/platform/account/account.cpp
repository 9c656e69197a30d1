/*
 * Signs the player in as a guest or through a channel account, and keeps the resulting player id
 * and game token. The flows are coroutines: they choose a signer with UpdateSigner, await each
 * request under the spinner, and store an answer with _Accept or give up with _Abandon.
 * platformSigner is the signer a flow works with, while currentSigner follows every UpdateSigner
 * call. The signers' own events come in through OnSignIn and OnSignOut, which can move
 * currentSigner in the middle of a flow.
 */
#include "platform/account/account.h"

#include "engine/device/preferences.h"
#include "engine/scene/scenes.h"
#include "platform/account/global_config.h"
#include "platform/account/signers.h"
#include "platform/player_prompts.h"
#include "platform/services/service_manager.h"
#include "platform/web_api/vessa_sdk_manager.h"

namespace farland {
namespace {

// Logged once for all channels together: the stored 1 stops later calls, whichever channel they
// name.
void LogFirstSignIn(Channel channel) {
  constexpr char kEvent[] = "first_account_login";
  if (Preferences::GetInt(kEvent) != 0) return;
  ServiceManager::Instance()->EventLog().Log(kEvent, {{"channel_info", static_cast<int32_t>(channel)}});
  Preferences::SetInt(kEvent, 1);
  Preferences::Save();
}

// `ask` is taken by value so that it lives in the coroutine's frame, after callers such as
// _SignInAs have returned. The spinner stays up until `ask` has its Pending answered, on failure
// too.
template <class T>
RoutineOf<T> UnderSpinner(std::function<void(Pending<T>)> ask) {
  ShowPlatformSpinner(true);
  const Pending<T> answer;
  ask(answer);
  co_await answer;
  ShowPlatformSpinner(false);
  co_return answer.Result();
}

}  // namespace

Account::Account() {
  signers[Channel::GPGS] = std::make_unique<GoogleServiceSign>();
  signers[Channel::Facebook] = std::make_unique<FacebookSerivceSign>();
  signers[Channel::Line] = std::make_unique<LineServiceSign>();
  signers[Channel::GUEST] = std::make_unique<GuestMode>();
  for (const auto& [channel, signer] : signers) {
    signer->onSignIn.Subscribe(this, [this](bool success) { OnSignIn(success); });
    signer->onSignOut.Subscribe(this, [this] { OnSignOut(); });
  }
}

PlatformSigner& Account::UpdateSigner(Channel channel) {
  // Throws for a channel without a signer, before anything has changed. Subscribers of
  // onChangedAccount run while currentSigner is still the former one.
  PlatformSigner& signer = *signers.at(channel);
  onChangedAccount.Emit(channel);
  currentSigner = signer;
  return signer;
}

std::string Account::CurrentPID() const { return GlobalConfig::USER_PID(); }

bool Account::SetCurrentPID(const std::string& playerId) {
  // Clearing the id also falls back to the guest channel, so _Abandon need not do it.
  // platformSigner is left alone.
  if (IsNullId(playerId)) {
    GlobalConfig::SetLATEST_LOGIN_CHANNEL_METHOD(Channel::GUEST);
    UpdateSigner(Channel::GUEST);
  }
  return GlobalConfig::SetUSER_PID(playerId);
}

std::string Account::GuestPID() const { return GlobalConfig::GUEST_PID(); }

bool Account::SetGuestPID(const std::string& playerId) {
  const bool current = SetCurrentPID(playerId);
  // SetGUEST_PID stands before the && so that it runs even when storing the current id failed. The
  // result is true only if both were stored.
  return GlobalConfig::SetGUEST_PID(playerId) && current;
}

void Account::Init() {
  if (!IsPIDNull()) {
    RunRoutine(this, AutoLogin());
  } else if (!IsGuestPIDNull()) {
    onRequireAccountShowUI.Emit();
  }
}

void Account::GuestLogin() { RunRoutine(this, _GuestLogin()); }

void Account::Login(Channel channel) { RunRoutine(this, _Login(channel)); }

void Account::LogoutAll(Channel exceptor) {
  for (const Channel channel : {Channel::GPGS, Channel::Facebook, Channel::Line, Channel::GUEST}) {
    if (channel != exceptor) signers.at(channel)->SignOut(this, {});
  }
}

// The stored id counts only if the channel account on record is the one that is signed in on this device.
Routine Account::AutoLogin() {
  const SignInAnswer answer = co_await _SignInAs(CurrentPID());
  // The stored id is left as it was, so a later Init tries it again.
  if (!answer.Succeeded()) co_return;
  // A player with no channel on record is a guest, and there is no device account to compare.
  if (answer.channels.empty()) {
    _Accept(answer);
    platformSigner = UpdateSigner(Channel::GUEST);
    co_return;
  }

  const Channels& onRecord = answer.channels.front();
  if (!signers.contains(onRecord.channelType)) {
    onRequireAccountShowUI.Emit();
    co_return;
  }
  platformSigner = UpdateSigner(onRecord.channelType);
  // Signs in only if the device is not signed in yet. After a sign-in that succeeds, the channel
  // id is still compared below, since the player may have picked another account.
  if (!platformSigner->IsAuth() && !co_await _SignInToChannel()) {
    platformSigner = UpdateSigner(Channel::GUEST);
    _Abandon();
  } else if (platformSigner->GetChannelID() != onRecord.channelId) {
    // With account A on record and B signed in on the device, the stored id is dropped, B is
    // signed out and the player is asked again.
    SetCurrentPID(kNullId);
    CurrentGameToken = kNullId;
    co_await _SignOutOfChannel();
    onRequireAccountShowUI.Emit();
  } else {
    _Accept(answer);
  }
}

Routine Account::_GuestLogin() {
  platformSigner = UpdateSigner(Channel::GUEST);
  const SignInAnswer answer = co_await _SignInAs(GuestPID());
  // The id is stored before the token is set by _Accept, so a guest whose id could not be kept
  // gets no token.
  if (!answer.Succeeded() || !co_await _KeepGuest(answer.playerId)) co_return;
  _Accept(answer);
  LogFirstSignIn(Channel::GUEST);
}

// The id kept on this phone is the only way back to a guest: without it the next start would make a new one, and what
// the player made as this one would be out of reach. So he does not play on until it is kept.
RoutineOf<bool> Account::_KeepGuest(std::string playerId) {
  // Tries again after each dismissed notice, without limit. It gives up only when the notice
  // cannot be shown, as there would then be no dismissal to wait for.
  while (!SetGuestPID(playerId)) {
    const Pending<bool> dismissed;
    if (!ShowPlatformNotice(this, "Account_GuestNotKept", [dismissed] { dismissed(true); })) co_return false;
    co_await dismissed;
  }
  co_return true;
}

RoutineOf<bool> Account::KeepGuest() {
  // True here means that there is nothing to keep, not that something was stored.
  if (IsGuestPIDNull() || !IsGuest()) co_return true;
  co_return co_await _KeepGuest(GuestPID());
}

Routine Account::_Login(Channel channel) {
  platformSigner = UpdateSigner(channel);
  // An account already signed in on the channel is signed out first, so that the player can choose
  // another. If that fails, the login ends here.
  if (platformSigner->IsAuth()) {
    if (!co_await _SignOutOfChannel()) co_return;
    // OnSignIn records the channel of currentSigner, so without this line the sign-in below would
    // be recorded as a guest's. platformSigner still refers to the channel.
    UpdateSigner(channel);  // signing out fell back to the guest
  }
  if (co_await _SignInToChannel()) {
    co_await ManuallyLogin();
  } else {
    _Abandon();
  }
}

Routine Account::ManuallyLogin() {
  using Inquiry = VessaAPIs::Inquiry::Result;
  const Inquiry linked = co_await UnderSpinner<Inquiry>([this](Pending<Inquiry> done) {
    VessaSDKManager::Instance()->ReqChannelInquiry(this, platformSigner->Channel(), platformSigner->GetChannelID(),
                                                   done);
  });
  // Tested before Succeeded, because a channel account without a player is a normal answer that
  // leads to a new player. Other failures abandon the login.
  if (linked.code == VessaCode::CHANNEL_NOT_LINKED) {
    co_await _CreateLinkedPlayer();
  } else if (!linked.Succeeded()) {
    _Abandon();
  } else if (const SignInAnswer answer = co_await _SignInAs(linked.playerId); answer.Succeeded()) {
    _Accept(answer);
    LogFirstSignIn(platformSigner->Channel());
  }
}

// The new player is kept only once it is linked: without the link, the next sign-in could not find it again.
Routine Account::_CreateLinkedPlayer() {
  // The null id asks for a new player. Neither its id nor its token is stored until the link below
  // has succeeded.
  const SignInAnswer player = co_await _SignInAs(kNullId);
  if (!player.Succeeded()) co_return;
  // Capturing by reference works because `player` lives in this coroutine's frame, which waits
  // here for the answer.
  const ApiResult link = co_await UnderSpinner<ApiResult>([&](Pending<ApiResult> done) {
    VessaSDKManager::Instance()->ReqChannelConnect(this, platformSigner->Channel(), platformSigner->GetChannelID(),
                                                   player.playerId, kNullId, done);
  });
  if (link.Succeeded()) {
    _Accept(player);
    LogFirstSignIn(platformSigner->Channel());
  } else {
    ShowPlatformNotice(this, "Account_LinkRefused");
    _Abandon();
  }
}

RoutineOf<Account::SignInAnswer> Account::_SignInAs(std::string playerId) {
  // playerId is copied into the lambda, since this function is no coroutine and its parameter is
  // gone once it returns.
  return UnderSpinner<SignInAnswer>([this, playerId](Pending<SignInAnswer> done) {
    VessaSDKManager::Instance()->SignIn(this, playerId, IsNullId(playerId) ? 1 : 0, done);
  });
}

RoutineOf<bool> Account::_SignInToChannel() {
  return UnderSpinner<bool>([this](Pending<bool> done) { platformSigner->SIgnIn(this, done); });
}

RoutineOf<bool> Account::_SignOutOfChannel() {
  return UnderSpinner<bool>([this](Pending<bool> done) { platformSigner->SignOut(this, done); });
}

void Account::_Accept(const SignInAnswer& answer) {
  SetCurrentPID(answer.playerId);
  CurrentGameToken = answer.gametoken;
}

void Account::_Abandon() {
  SetCurrentPID(kNullId);
  CurrentGameToken = kNullId;
  onRequireAccountShowUI.Emit();
}

void Account::OnSignIn(bool success) {
  // The channel comes from currentSigner, not from the signer that raised the event, so
  // UpdateSigner must run before a sign-in starts.
  if (success && currentSigner) GlobalConfig::SetLATEST_LOGIN_CHANNEL_METHOD(currentSigner->Channel());
}

void Account::OnSignOut() {
  // Runs for a sign-out of any signer, including the one that _Login makes before it signs in
  // again.
  UpdateSigner(Channel::GUEST);
  GlobalConfig::SetLATEST_LOGIN_CHANNEL_METHOD(Channel::GUEST);
  // A guest who is in the game stays signed in.
  if (Scenes::Active() == "Login" || !IsGuest()) SetCurrentPID(kNullId);
}

}  // namespace farland
