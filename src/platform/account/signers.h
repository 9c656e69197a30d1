#pragma once

#include <optional>
#include <string>

#include "platform/account/platform_signer.h"
#include "platform/phone/sign_in_provider.h"

namespace farland {

class GuestMode : public PlatformSigner {
 public:
  GuestMode() : PlatformSigner(Channel::GUEST) {}

  std::string GetChannelID() override { return kNullId; }
  bool IsAuth() const override { return true; }

 private:
  void _SignIn(Callback answer) override;
  void _SignOut(Callback answer) override;
};

class GoogleServiceSign : public PlatformSigner {
 public:
  GoogleServiceSign() : PlatformSigner(Channel::GPGS) {}

  std::string GetChannelID() override;
  bool IsAuth() const override;

 private:
  void _SignIn(Callback answer) override;
  void _SignOut(Callback answer) override;
};

// Unlike the others, it does not raise onSignOut.
class FacebookSerivceSign : public PlatformSigner {
 public:
  FacebookSerivceSign() : PlatformSigner(Channel::Facebook) {}

  std::string GetChannelID() override;
  std::string GetToken() const override { return accessToken ? accessToken->Token : ""; }
  bool IsAuth() const override;

 private:
  void _SignIn(Callback answer) override;
  void _SignOut(Callback answer) override;

  std::optional<SignInProvider::Session> accessToken;
};

// Only the service can tell whether its token still holds, so it never counts as signed in.
class LineServiceSign : public PlatformSigner {
 public:
  LineServiceSign() : PlatformSigner(Channel::Line) {}

  // An id that is not known yet is asked for, to be had by a later call.
  std::string GetChannelID() override;
  std::string GetToken() const override;
  bool IsAuth() const override { return false; }

 private:
  void _SignIn(Callback answer) override;
  void _SignOut(Callback answer) override;
  void _FinishWithProfile(Callback answer);
  void _RequestProfile(Callback done);

  std::string _channelID;
  bool _requested = false;
};

// A test identity for the Google Play Games channel that needs no service.
class GoogleServiceFakeSign : public PlatformSigner {
 public:
  GoogleServiceFakeSign();

  std::string GetChannelID() override { return sign ? _Digest("_cid") : ""; }
  std::string GetToken() const override { return _Digest("_token"); }
  bool IsAuth() const override { return sign; }

 private:
  void _SignIn(Callback answer) override;
  void _SignOut(Callback answer) override;
  std::string _Digest(const char* suffix) const;

  std::string account_seed;
  bool sign = false;
};

}  // namespace farland
