/*
 * Closes windows in the order of named turns read from a layout. A member first claims a turn,
 * which checks the name and the present holders and yields the turn's position in the layout; it
 * then joins at that position with a callback, and Run calls the callbacks from the lowest
 * position up. Join does not look at the claims, so the place given to it has to come from Claim.
 */
#include "ui/framework/close_all.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/layout.h"

namespace farland {
namespace {

constexpr std::string_view kTurnsLayout = "ui/framework/close_all";

struct Turn {
  std::string Name;
  bool Shared = false;
  struct Claimant {
    Owner Member;
    std::string Where;  // The file and line of its claim, for the error of a second one.
  };
  std::vector<Claimant> Claimants;
};

struct Turns {
  std::vector<Turn> InOrder;
  // Keyed by the position in InOrder, so the map's sorted order is the order of the turns. A place
  // that nobody joined has no entry.
  std::map<int, Subject<>> Members;
};

// Reads the layout on first use and returns the kept list from then on, so the positions handed
// out stay valid.
Turns& Read() {
  Turns& turns = EngineLocal<Turns>();
  if (!turns.InOrder.empty()) return turns;
  const LayoutNode& root = Template::Require(kTurnsLayout)->Root();
  for (const LayoutNode& node : root.children) {
    const std::string* name = node.Get("name");
    if (node.tag != "Turn" || !name) node.Fail("is no <Turn name=\"...\">");
    const auto taken = std::ranges::find(turns.InOrder, *name, &Turn::Name);
    if (taken != turns.InOrder.end()) node.Fail(fmt::format("names the turn '{}' a second time", *name));
    const std::string* shared = node.Get("shared");
    turns.InOrder.push_back({.Name = *name, .Shared = shared && *shared == "true"});
  }
  return turns;
}

// The place of the turn, or why the claim is refused. A claim ends with its member.
std::variant<int, std::string> ClaimFor(std::string_view name, Owner member, std::string where) {
  std::vector<Turn>& turns = Read().InOrder;
  const auto turn = std::ranges::find(turns, name, &Turn::Name);
  if (turn == turns.end()) return fmt::format("claims the close-all turn '{}', which {} lacks", name, kTurnsLayout);
  // Without this, a window that is created anew could not claim an unshared turn that its
  // destroyed predecessor held.
  std::erase_if(turn->Claimants, [](const Turn::Claimant& claimant) { return !claimant.Member; });
  for (const Turn::Claimant& claimant : turn->Claimants) {
    // The same member may claim its turn again; only a different live one is refused.
    if (!turn->Shared && claimant.Member != member) {
      return fmt::format("claims the close-all turn '{}', which {} holds", name, claimant.Where);
    }
  }
  turn->Claimants.push_back({std::move(member), std::move(where)});
  return static_cast<int>(turn - turns.begin());
}

}  // namespace

int CloseAll::Claim(std::string_view turn, Owner member, const LayoutNode& node) {
  auto place = ClaimFor(turn, std::move(member), fmt::format("{}:{}", node.file, node.line));
  if (const std::string* refusal = std::get_if<std::string>(&place)) node.Fail(*refusal);
  return std::get<int>(place);
}

int CloseAll::Claim(std::string_view turn, Owner member) {
  auto place = ClaimFor(turn, std::move(member), "a claim in code");
  if (const std::string* refusal = std::get_if<std::string>(&place)) throw LayoutError(*refusal);
  return std::get<int>(place);
}

void CloseAll::Join(Owner member, int place, std::function<void()> close) {
  EngineLocal<Turns>().Members[place].Subscribe(std::move(member), std::move(close));
}

void CloseAll::Run() {
  // A copy of the turns: a member that closes may make another join.
  std::vector<Subject<>*> turns;
  // The pointers hold while members join, because std::map does not move its entries on insertion.
  // A turn that gets its first member during the run is left out.
  for (auto& [place, members] : EngineLocal<Turns>().Members) turns.push_back(&members);
  for (Subject<>* members : turns) members->Emit();
}

}  // namespace farland
