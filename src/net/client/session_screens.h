#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the player sees and hears of the session's ups and downs. Each does nothing where its window is absent.
namespace farland {

inline constexpr std::string_view kLoginScene = "Login";

void ShowServerProgress(bool shown);
// The popup that says the connection is lost. The answer is false when it was dismissed with the back key.
void AskAboutConnectionLost(std::function<void(bool confirmed)> answered);
// Drops the answer of that popup, when it is still up; it stays, to tell the loss.
void EndConnectionLostOffer();
// The same words as a line in the field's message list.
void PostConnectionLost();
// Ends the wait for a login whose connection could not be made.
void TellServerUnreachable();
void StopAllSound();
// The sound lives above the session; the wiring hands over how to silence it, and until then nothing happens.
void OfferStopAllSound(std::function<void()> stopAllSound);
// `directly` skips the loading screen.
void ReturnToLogin(bool directly);
// The start-up screens take the player back to the login; the wiring hands over how, and until then nothing happens.
void OfferReturnToLogin(std::function<void(bool directly)> returnToLogin);
// Closes the game connection and says why; the popup's button leads to the login.
void DisconnectAndTell(std::string reason);

}  // namespace farland
