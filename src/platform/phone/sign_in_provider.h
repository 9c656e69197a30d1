#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "platform/account/channel.h"

namespace farland {

// An outside service that a player can sign in with. Every call answers once, unless its owner is gone.
class SignInProvider {
 public:
  struct Session {
    std::string UserId;
    std::string Token;
  };
  using Done = std::function<void(bool)>;
  using Found = std::function<void(std::optional<std::string>)>;

  // What a sign-in is to ask the service for.
  struct Options {
    bool IdToken = false;
    bool ServerAuthCode = false;
    bool DebugLog = false;
  };

  virtual ~SignInProvider() = default;

  // At start-up, for a service that has to be set up first.
  virtual void Activate(const Options&) {}

  // Unset while nobody is signed in on this device.
  virtual std::optional<Session> Current() const = 0;
  // May prompt the player.
  virtual void LogIn(Owner owner, const std::vector<std::string>& scopes, Done done) = 0;
  virtual void LogOut(Owner owner, Done done) = 0;
  // Gives the client id that the held token was made for.
  virtual void VerifyToken(Owner owner, Found found) = 0;
  virtual void RequestUserId(Owner owner, Found found) = 0;
};

// On a desk each service has one account for the device, which signs in without a prompt and stays signed in.
class DesktopSignInProvider : public SignInProvider {
 public:
  explicit DesktopSignInProvider(Channel channel) : _Service(EnumName(channel)) {}

  std::optional<Session> Current() const override;
  void LogIn(Owner owner, const std::vector<std::string>& scopes, Done done) override;
  void LogOut(Owner owner, Done done) override;
  void VerifyToken(Owner owner, Found found) override;
  void RequestUserId(Owner owner, Found found) override;

 private:
  std::string _PreferenceKey() const { return "DesktopSignIn." + _Service; }

  std::string _Service;
};

}  // namespace farland
