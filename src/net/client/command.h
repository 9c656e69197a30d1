#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/ref.h"
#include "net/client/request.h"

namespace farland {

// What a window shows of a command's answer, a refusal and a failure; each runs only while the window lives, and an
// empty one is skipped.
template <class Answer>
struct Shown {
  std::function<void(const Answer&)> shown;
  std::function<void(ErrorCode)> refused;
  std::function<void()> failed;
};

// A store's command: sends `ask` for `store`, and writes its answer with `apply` whether or not the window that asked
// still lives, so that the store never misses an answer. Then the window's `callbacks` show it, while `owner` lives;
// when it has gone, `unseen` runs instead, for what the window would otherwise have done after showing it. A refusal
// that the window does not answer shows as any request's does.
template <class Answer, class Ask, class Apply, class Unseen = void (*)(const Answer&)>
void Command(
    Owner store, const Ask& ask, Owner owner, Shown<Answer> callbacks, Apply apply,
    Unseen unseen = [](const Answer&) {}) {
  auto shared = std::make_shared<Shown<Answer>>(std::move(callbacks));
  // Sent as it goes out of scope, with what it does on each outcome.
  PendingRequest request = Request(std::move(store), ask);
  request
      .OnAck([owner, shared, apply = std::move(apply), unseen = std::move(unseen)](const Answer& ack) {
        apply(ack);
        if (!owner) return unseen(ack);
        if (shared->shown) shared->shown(ack);
      })
      .OnError([owner, shared] {
        if (owner && shared->failed) shared->failed();
      });
  // Without a window's own answer to a refusal, it goes where any request's goes: its handler, or the usual line.
  if (shared->refused) {
    request.OnNak([owner, shared](ErrorCode code) {
      if (owner) shared->refused(code);
    });
  }
}

}  // namespace farland
