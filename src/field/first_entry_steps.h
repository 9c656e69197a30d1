#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace farland {

class Battle;

// The first entry after choosing a character asks the server for the lists that the features need, before its map is
// shown. Each feature registers its steps beside the requests they send, with their place in the fetch, and the field
// runs them in that order (`Battle::ReqGetDataFunctions`).
//
// A step whose answer the fetch must wait for calls `Battle::LockReqDefaultFunction` once before sending it, and every
// answer, refusal or error of that request calls `ReleaseReqDefaultFunction` once. A step whose store is absent, or
// whose event is not on, sends nothing and locks nothing. After a step that says `ThenWait`, the fetch waits until
// every answer owed so far is in; the steps before it, back to the last wait, send their requests together. The
// emotions and the PvP taunts lock nothing but release like the others: they go out just before the achievements
// lock, so the first of those three answers ends the wait, and the later two each take one off a later wait. The
// achievements lock even without the quest store, so that the emotions' or the taunts' answer still ends that wait.
enum class FirstEntryWait { ThenGoOn, ThenWait };

struct FirstEntryStep {
  int place = 0;  // Lowest first; each place holds one step.
  std::string_view name;
  FirstEntryWait wait = FirstEntryWait::ThenGoOn;
  std::function<void(Battle&)> run;
};

// True, so that a file can register in the initialiser of a constant. False, and the first step stays, when the place
// is taken.
bool RegisterFirstEntryStep(FirstEntryStep step);

// Every registered step, in the order of the fetch.
const std::vector<FirstEntryStep>& FirstEntrySteps();

}  // namespace farland

// Registers a step of the first entry's data fetch; the body follows, with the field controller as `battle`:
//   FARLAND_FIRST_ENTRY_STEP(MissionList, 50, FirstEntryWait::ThenWait, battle) { ... }
#define FARLAND_FIRST_ENTRY_STEP(Name, Place, Wait, battle)                                     \
  static void FirstEntryStep_##Name(::farland::Battle&);                                        \
  [[maybe_unused]] static const bool kFirstEntryStep##Name = ::farland::RegisterFirstEntryStep( \
      {.place = (Place), .name = #Name, .wait = (Wait), .run = &FirstEntryStep_##Name});        \
  static void FirstEntryStep_##Name([[maybe_unused]] ::farland::Battle& battle)
