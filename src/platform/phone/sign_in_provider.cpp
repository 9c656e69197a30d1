#include "platform/phone/sign_in_provider.h"

#include "engine/device/device.h"
#include "engine/device/preferences.h"
#include "engine/rx/timers.h"
#include "support/crypto.h"

namespace farland {
namespace {

template <class Callback, class Value>
void AnswerNextFrame(Owner owner, Callback callback, Value value) {
  After(
      std::move(owner), 0, [=] { callback(value); }, TimeKind::Unscaled);
}

}  // namespace

std::optional<SignInProvider::Session> DesktopSignInProvider::Current() const {
  if (Preferences::GetInt(_PreferenceKey()) == 0) return std::nullopt;
  const std::string digest = ToHex(Sha256(_Service + Device::Facts().Id));
  return Session{.UserId = digest.substr(0, 20), .Token = digest.substr(20)};
}

void DesktopSignInProvider::LogIn(Owner owner, const std::vector<std::string>&, Done done) {
  Preferences::SetInt(_PreferenceKey(), 1);
  AnswerNextFrame(owner, done, true);
}

void DesktopSignInProvider::LogOut(Owner owner, Done done) {
  Preferences::DeleteKey(_PreferenceKey());
  AnswerNextFrame(owner, done, true);
}

void DesktopSignInProvider::VerifyToken(Owner owner, Found found) {
  AnswerNextFrame(owner, found, Current() ? std::optional(Device::Facts().AppIdentifier) : std::nullopt);
}

void DesktopSignInProvider::RequestUserId(Owner owner, Found found) {
  const std::optional<Session> session = Current();
  AnswerNextFrame(owner, found, session ? std::optional(session->UserId) : std::nullopt);
}

}  // namespace farland
