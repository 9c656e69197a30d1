#include "ui/framework/close_all.h"

#include <array>

#include "engine/scene/engine.h"

namespace farland {
namespace {

struct Turns : std::array<Subject<>, static_cast<size_t>(CloseAllTurn::Count)> {};

}  // namespace

void CloseAll::Join(Owner window, CloseAllTurn turn, std::function<void()> close) {
  EngineLocal<Turns>().at(static_cast<size_t>(turn)).Subscribe(std::move(window), std::move(close));
}

void CloseAll::Run() {
  for (Subject<>& turn : EngineLocal<Turns>()) turn.Emit();
}

}  // namespace farland
