/*
 * Signs players in and out of each channel by calling the phone's services and turning their
 * answers into the callback and signals of PlatformSigner. A channel that is already signed in
 * answers within the call, the others when the service does. The order of callback and signal is
 * not the same everywhere: _FinishSignIn raises onSignIn first, while the guest and a successful
 * Line sign-in answer the callback first.
 */
#include "platform/account/signers.h"

#include "foundation/settings.h"
#include "platform/phone/phone_services.h"
#include "platform/player_prompts.h"
#include "support/crypto.h"
#include "support/log.h"
#include "support/strings.h"

namespace farland {

// Needs no service, so both the callback and the signal come before the call returns.
void GuestMode::_SignIn(Callback answer) {
  answer(true);
  onSignIn.Emit(true);
}

void GuestMode::_SignOut(Callback answer) {
  answer(true);
  onSignOut.Emit();
}

std::string GoogleServiceSign::GetChannelID() {
  const auto session = Phone().GooglePlayGames->Current();
  return session ? session->UserId : kNullId;
}

bool GoogleServiceSign::IsAuth() const { return Phone().GooglePlayGames->Current().has_value(); }

void GoogleServiceSign::_SignIn(Callback answer) {
  if (IsAuth()) return _FinishSignIn(answer, true);
  Phone().GooglePlayGames->LogIn(this, {}, [=, this](bool success) { _FinishSignIn(answer, success); });
}

// Counts as done at once: the service's own answer is dropped, so true here does not mean that
// LogOut has finished.
void GoogleServiceSign::_SignOut(Callback answer) {
  ShowPlatformSpinner(true);
  Phone().GooglePlayGames->LogOut(this, [](bool) {});
  onSignOut.Emit();
  answer(true);
  ShowPlatformSpinner(false);
}

// Takes up a session that the service already holds, so the id is known without a sign-in in this
// run. GetToken reads only the copy kept here.
std::string FacebookSerivceSign::GetChannelID() {
  if (!accessToken) accessToken = Phone().FacebookLogin->Current();
  return accessToken ? accessToken->UserId : "";
}

bool FacebookSerivceSign::IsAuth() const { return Phone().FacebookLogin->Current().has_value(); }

void FacebookSerivceSign::_SignIn(Callback answer) {
  // The spinner is only for the wait on the login; with a session there already, nothing below
  // would take it down.
  ShowPlatformSpinner(!IsAuth());
  if (IsAuth()) return _FinishSignIn(answer, true);
  Phone().FacebookLogin->LogIn(this, {"public_profile", "email"}, [=, this](bool) {
    ShowPlatformSpinner(false);
    // The flag passed in is ignored: what counts is whether the service holds a session now.
    accessToken = Phone().FacebookLogin->Current();
    _FinishSignIn(answer, IsAuth());
  });
}

void FacebookSerivceSign::_SignOut(Callback answer) {
  Phone().FacebookLogin->LogOut(this, [](bool) {});
  // Dropped before the answer, so that GetToken is already empty when the callback runs.
  accessToken.reset();
  answer(true);
}

std::string LineServiceSign::GetChannelID() {
  // Repeated calls start one request, not one each, since _requested stays set until the answer
  // comes.
  if (!_requested && IsNullId(_channelID)) _RequestProfile([](bool) {});
  return _channelID;
}

std::string LineServiceSign::GetToken() const {
  const auto session = Phone().LineLogin->Current();
  return session ? session->Token : "";
}

void LineServiceSign::_SignIn(Callback answer) {
  // The old id goes first, so that a sign-in that fails cannot leave the former account's id
  // behind.
  _channelID.clear();
  ShowPlatformSpinner(true);
  Phone().LineLogin->VerifyToken(this, [=, this](std::optional<std::string> clientId) {
    if (clientId) {
      // Holds only until _RequestProfile puts the user id, or kNullId, in its place. A token that
      // still holds spares the player the login.
      _channelID = *clientId;
      return _FinishWithProfile(answer);
    }
    Phone().LineLogin->LogIn(this, {"profile", "openid"}, [=, this](bool success) {
      if (success) return _FinishWithProfile(answer);
      ShowPlatformSpinner(false);
      _FinishSignIn(answer, false);
    });
  });
}

// Both ways to a successful login end here, and either outcome takes down the spinner that _SignIn
// put up. Without a user id the whole sign-in counts as failed.
void LineServiceSign::_FinishWithProfile(Callback answer) {
  _RequestProfile([=, this](bool success) {
    ShowPlatformSpinner(false);
    if (!success) return _FinishSignIn(answer, false);
    answer(true);
    onSignIn.Emit(true);
  });
}

void LineServiceSign::_RequestProfile(Callback done) {
  _requested = true;
  Phone().LineLogin->RequestUserId(this, [=, this](std::optional<std::string> userId) {
    // Reset before done runs, so that done may ask again. A failure leaves kNullId, which lets the
    // next GetChannelID make a new request.
    _requested = false;
    _channelID = userId.value_or(kNullId);
    done(userId.has_value());
  });
}

void LineServiceSign::_SignOut(Callback answer) {
  Phone().LineLogin->LogOut(this, [=, this](bool success) {
    // A failed logout keeps the id and does not raise onSignOut.
    if (!success) {
      LogError("Line Logout Failed!");
      ShowPlatformSpinner(false);
      return answer(false);
    }
    _channelID.clear();
    answer(true);
    onSignOut.Emit();
  });
}

GoogleServiceFakeSign::GoogleServiceFakeSign()
    : PlatformSigner(Channel::GPGS), account_seed(Settings::Get<std::string>("platform.test_signer_seed", "")) {}

void GoogleServiceFakeSign::_SignIn(Callback answer) {
  sign = true;
  _FinishSignIn(answer, true);
}

void GoogleServiceFakeSign::_SignOut(Callback answer) {
  sign = false;
  onSignOut.Emit();
  answer(true);
}

// The same seed and suffix give the same text each time, so the test player keeps his id and token
// between runs. The suffix makes the two differ.
std::string GoogleServiceFakeSign::_Digest(const char* suffix) const {
  return ToUpper(ToHex(Md5(account_seed + suffix)));
}

}  // namespace farland
