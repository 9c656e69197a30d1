#include "ui/framework/close_all.h"

#include <map>
#include <vector>

#include "engine/scene/engine.h"

namespace farland {
namespace {

struct Turns : std::map<int, Subject<>> {};

}  // namespace

void CloseAll::Join(Owner member, int turn, std::function<void()> close) {
  EngineLocal<Turns>()[turn].Subscribe(std::move(member), std::move(close));
}

void CloseAll::Run() {
  // A copy of the turns: a member that closes may make another join.
  std::vector<Subject<>*> turns;
  for (auto& [turn, members] : EngineLocal<Turns>()) turns.push_back(&members);
  for (Subject<>* members : turns) members->Emit();
}

}  // namespace farland
