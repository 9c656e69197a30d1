#pragma once

#include <functional>
#include <string>

#include "engine/rx/subject.h"
#include "platform/account/channel.h"

namespace farland {

// One sign-in channel, as the account sees it.
class PlatformSigner : public Lifetime {
 public:
  // Told of success. It may be empty; otherwise it is answered exactly once while its owner lives, perhaps at once.
  using Callback = std::function<void(bool)>;

  explicit PlatformSigner(farland::Channel channel) : _Channel(channel) {}
  virtual ~PlatformSigner() = default;

  Subject<bool> onSignIn;
  Subject<> onSignOut;

  farland::Channel Channel() const { return _Channel; }
  // The channel's own id of the account that is signed in; empty or kNullId when it is not known.
  virtual std::string GetChannelID() = 0;
  virtual std::string GetToken() const { return kNullId; }
  // Whether the channel is signed in on this device.
  virtual bool IsAuth() const = 0;

  void SIgnIn(Owner owner, Callback callback) { _SignIn(_Bind(std::move(owner), std::move(callback))); }
  void SignOut(Owner owner, Callback callback) { _SignOut(_Bind(std::move(owner), std::move(callback))); }

 protected:
  void _FinishSignIn(const Callback& answer, bool success) {
    onSignIn.Emit(success);
    answer(success);
  }

 private:
  static Callback _Bind(Owner owner, Callback callback) {
    return [=](bool success) {
      if (owner && callback) callback(success);
    };
  }

  virtual void _SignIn(Callback answer) = 0;
  virtual void _SignOut(Callback answer) = 0;

  farland::Channel _Channel;
};

}  // namespace farland
