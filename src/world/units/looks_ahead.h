#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/table_fwd.h"
#include "support/checked_ptr.h"

namespace farland {

struct AnimatorController;

// The key of the figure's controller that a unit of that look plays.
std::string ControllerKeyOf(const TBL::FLM_Resource::Ani& look);

// How the bundle of a controller that LooksAhead shares goes back should the caller be the last to let go of it: kept
// until the map changes, as a unit's, or dropped at once. Nothing for a controller that it does not share.
void GiveBackAs(const std::shared_ptr<const AnimatorController>& controller, bool isPersistence);

// The figures' controllers of the kinds that a field can show, read while its loading screen is up: a unit that comes
// later only looks its own up, where a crowd that arrives at once would otherwise read and parse each kind's file in
// the frame that makes it. What is read stays held until the next field's are, or until this goes.
class LooksAhead {
 public:
  LooksAhead() = default;
  LooksAhead(const LooksAhead&) = delete;
  LooksAhead& operator=(const LooksAhead&) = delete;
  ~LooksAhead();

  // Each key once, in a fixed order: every look of each player class (one for each of its weapons), then those of the
  // units that the stage's arrangement places or names. None of the arrangement's for a stage without one.
  static std::vector<std::string> KeysOf(Checked<const TBL::FLM_Stage::Stage> stage);

  // Reads the keys, keeping those that were held already, and lets go of the others held before.
  void Read(std::vector<std::string> keys);

  // The controller read ahead for the look, or none. Every unit that plays it shares one reference to its bundle,
  // given back when the last of them and this let go, so that a crowd's units neither name nor count it again.
  std::shared_ptr<const AnimatorController> Find(const TBL::FLM_Resource::Ani& look);

 private:
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _Held;
  // The looks found so far, by the controller's file name as the table writes it, so that a look's key is made once.
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> _Found;
};

}  // namespace farland
