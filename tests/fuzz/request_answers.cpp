// A character stands in the world while the input plays it: it opens menus, taps whatever control is shown, taps the
// screen anywhere (the ground, a unit), types and presses back, and each request that goes out may be held and answered
// from the input (its acceptance, its refusal or any other message, written sound, as the sandbox once answered, with a
// field taken out, with bytes changed or of any bytes), so that the requests' callbacks and the network client's
// refusal and drop paths are fuzzed. The server may also ask it to sign in again, as it does when the account was still
// signed in elsewhere: the account login that follows waits for its answer, which may be held and answered from the
// input too, so that the login wait's drop path sees arbitrary bodies. Once it has left the field, it signs in again
// and stands in the world for the next input.

#include <memory>

#include "engine/canvas/text_input.h"
#include "engine/canvas/widget.h"
#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_graph.h"
#include "protocol/messages/account.h"
#include "tests/fuzz/held_requests.h"
#include "ui/framework/top_menu_controller.h"

namespace farland {
namespace {

constexpr int kMostActs = 6;
// What an act sets going has a tenth of a second before the held requests are answered.
constexpr double kSecondsAfterAnAct = 0.1;

constexpr size_t kLongestTyping = 16;
// The client signs in again a second after the server asked it to, and the login's answers follow.
constexpr double kSecondsToSignInAgain = 1.1;

enum class Act { OpenMenu, TapControl, TapScreen, PressBack, Type, SignInAgain };

// Parents first, below the active objects alone: the hidden windows hold most of the scene.
void CollectShown(SceneObject& object, std::vector<Ref<Widget>>& controls) {
  Widget* widget = object.Peek<Widget>();
  if (widget && widget->IsActiveAndEnabled() && widget->AcceptsInput()) controls.emplace_back(widget);
  for (SceneObject* child : object.Children()) {
    if (child->ActiveSelf()) CollectShown(*child, controls);
  }
}

std::vector<Ref<Widget>> ShownControls() {
  std::vector<Ref<Widget>> controls;
  for (SceneObject* root : EngineLocal<SceneGraph>().roots) {
    if (root->ActiveSelf()) CollectShown(*root, controls);
  }
  return controls;
}

void PlayOne(StandingPlayer& player, FuzzedDataProvider& input) {
  GameDriver& ui = player.ui;
  switch (static_cast<Act>(input.ConsumeIntegralInRange(0, static_cast<int>(Act::SignInAgain)))) {
    case Act::OpenMenu: {
      const auto kind = static_cast<TBL::MenuBtnType>(input.ConsumeIntegralInRange<int>(
          static_cast<int>(TBL::MenuBtnType_None) + 1, static_cast<int>(TBL::MenuBtnType_Max) - 1));
      if (const auto menu = TopMenuController::Instance()) menu->Open(kind);
      break;
    }
    case Act::TapControl: {
      const std::vector<Ref<Widget>> controls = ShownControls();
      if (controls.empty()) break;
      const Ref<Widget> control = controls[input.ConsumeIntegralInRange<size_t>(0, controls.size() - 1)];
      // A covered control is no tap of a player's.
      try {
        ui.Tap(control->Object());
      } catch (const DriverError&) {
      }
      break;
    }
    case Act::TapScreen: {
      const float x = input.ConsumeFloatingPointInRange<float>(0, Screen::kReferenceWidth);
      const float y = input.ConsumeFloatingPointInRange<float>(0, Screen::kReferenceHeight);
      ui.TapAt({x, y});
      break;
    }
    case Act::PressBack: ui.PressBack(); break;
    // Into the field that a tap has focused, such as a new character's name.
    case Act::Type:
      if (TextInput::FocusedInput()) Input::InjectText(input.ConsumeRandomLengthString(kLongestTyping));
      break;
    case Act::SignInAgain:
      StandingPlayer::FromGame(*Helper::BUILD(STC_USER_ACCOUNT_NAKT{.Code = ErrorCode::eFailure_ReConnect}));
      player.Await(kSecondsToSignInAgain);
      break;
  }
}

}  // namespace

StandingTarget MakeStandingTarget(StandingPlayer& player) {
  auto held = std::make_shared<HeldRequests>(player);
  StandingTarget target;
  target.backAfterLeaving = true;
  target.play = [&player, held](FuzzedDataProvider& input) {
    held->Play(input);
    for (int acts = input.ConsumeIntegralInRange(1, kMostActs); acts > 0 && input.remaining_bytes() > 0; --acts) {
      PlayOne(player, input);
      player.Await(kSecondsAfterAnAct);
      held->AnswerAll();
    }
    held->Stop();
    player.ui.Step(2);
  };
  return target;
}

}  // namespace farland
