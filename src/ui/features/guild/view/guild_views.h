#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/canvas/controls_fwd.h"
#include "engine/scene/ref.h"
#include "net/client/command.h"
#include "net/dispatch/refusal.h"

namespace farland {

// The guild's pictures and buttons as its windows and rows show them, and the lists that open a page once answered.
struct GuildViews {
  // The class picture of a member, leader or applicant.
  static void SetClassSprite(int32_t characterIndex, Ref<Image> image);
  // The picture of the guild's contribution currency.
  static void SetContributionSprite(Ref<Image> image);
  // A button that cannot be tapped shows greyed.
  static void SetButtonEnabled(Button& button, bool interactable);

  // The guilds that the player has applied to; only without a guild. With `isOpen` the join view shows them.
  static void ReqGuildRequestList(bool isOpen);
  // The characters who have applied to the player's guild. With `isShow` the bottom bar opens their list.
  static void ReqJoinGuildRequest(bool isShow);
};

// What a guild window shows of a command's answer, with `settled` after every outcome: the answer, a refusal (its
// usual line first) or a failure.
template <class Answer>
Shown<Answer> ThenSettled(std::function<void()> settled, std::function<void(const Answer&)> shown = {}) {
  return {.shown =
              [settled, shown = std::move(shown)](const Answer& answer) {
                if (shown) shown(answer);
                settled();
              },
          .refused =
              [settled](ErrorCode code) {
                ShowRefusal(code);
                settled();
              },
          .failed = settled};
}

}  // namespace farland
