#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/routine.h"
#include "platform/account/platform_signer.h"
#include "platform/services/service.h"
#include "platform/web_api/endpoints.h"

namespace farland {

// Decides who the player is before the game-server login. The player ids live on the device; the game token only here.
class Account : public IService {
 public:
  Account();

  // Raised with a signer's channel just before it becomes the current one.
  Subject<Channel> onChangedAccount;
  // Asks the title screen to show the choice of channels.
  Subject<> onRequireAccountShowUI;

  // The signer of the sign-in that is under way or was last made.
  Ref<PlatformSigner> platformSigner;
  std::string CurrentGameToken = kNullId;

  // AppleGameCenter and Kakao have none.
  const std::map<Channel, std::unique_ptr<PlatformSigner>>& Signers() const { return signers; }
  Ref<PlatformSigner> CurrentSigner() const { return currentSigner; }
  // Makes the channel's signer current. Throws for a channel that has none.
  PlatformSigner& UpdateSigner(Channel channel);
  Channel CurrentChannel() const { return currentSigner ? currentSigner->Channel() : Channel::GUEST; }

  std::string CurrentPID() const;
  // Clearing it falls back to the guest signer. False when it could not be kept on the disk.
  bool SetCurrentPID(const std::string& playerId);
  std::string GuestPID() const;
  // Sets the current id too. False when either could not be kept on the disk.
  bool SetGuestPID(const std::string& playerId);

  bool IsGameTokenNull() const { return IsNullId(CurrentGameToken); }
  bool IsPIDNull() const { return IsNullId(CurrentPID()); }
  bool IsGuestPIDNull() const { return IsNullId(GuestPID()); }
  bool LoggedIn() const { return !IsGameTokenNull(); }
  bool IsGuest() const { return CurrentPID() == GuestPID(); }
  bool IsRequireShowAccountUI() const { return IsPIDNull() && IsGuestPIDNull(); }

  // Signs in with the stored id, if there is one.
  void Init();
  // Before a guest plays on: his ids as the disk holds them, written again where it lost them (the data folder may
  // have gone since they were written). False when he is not to go on; he has then been told why.
  RoutineOf<bool> KeepGuest();
  void GuestLogin();
  // Signs in as the player that the channel's account is linked to, or as a new one.
  void Login(Channel channel);
  void LogoutAll(Channel exceptor);

 private:
  using SignInAnswer = VessaAPIs::SignIn::Result;

  Routine AutoLogin();
  Routine ManuallyLogin();
  void OnSignIn(bool success);
  void OnSignOut();

  Routine _GuestLogin();
  Routine _Login(Channel channel);
  Routine _CreateLinkedPlayer();
  // These three wait under the spinner.
  RoutineOf<SignInAnswer> _SignInAs(std::string playerId);
  RoutineOf<bool> _SignInToChannel();
  RoutineOf<bool> _SignOutOfChannel();
  // Until the guest's id is on the disk, or there is nobody to tell.
  RoutineOf<bool> _KeepGuest(std::string playerId);
  void _Accept(const SignInAnswer& answer);
  void _Abandon();

  Ref<PlatformSigner> currentSigner;
  std::map<Channel, std::unique_ptr<PlatformSigner>> signers;
};

}  // namespace farland
