/*
 * Drives a small state machine by hand to pin down when a requested change takes effect, which
 * request wins and how an error inside a state is reported. Walker registers its states and names
 * the first one; ChangeState only records a request, and EntityUpdate carries it out and runs the
 * state. A last test covers the whole-degree yaw.
 */
#include <gtest/gtest.h>

#include "support/absent_error.h"
#include "tests/driver/ui_driver.h"
#include "world/entities/state_entity.h"

namespace farland {
namespace {

struct Walk : State {
  void Enter() override {
    State::Enter();
    ++entered;
  }
  int entered = 0;
};
// Of Walk's kind, but no Walk to IsCurrentState.
struct Rest : Walk {};
struct Lost : State {
  void Execute() override { throw AbsentError("no target"); }
};
struct Unknown : State {};

class Walker : public StateEntity {
  void AddStates() override {
    AddState<Rest>();
    AddState<Walk>();
    AddState<Lost>();
    SetInitialState<Rest>();
  }
};

TEST(StateEntityTest, ChangesWaitForTheNextStepAndTheLastRequestWins) {
  UiDriver ui;
  Walker& walker = SceneObject::Create("Walker").Add<Walker>();
  walker.InitStateMachine();
  walker.EntityUpdate();
  ASSERT_TRUE(walker.IsCurrentState<Rest>());
  EXPECT_FALSE(walker.IsCurrentState<Walk>());

  walker.ChangeState<Walk>();
  // This replaces the pending Walk, which is therefore never entered. Rest is entered again
  // although it is already current: once at the start and once here makes 2.
  walker.ChangeState<Rest>();
  walker.EntityUpdate();
  EXPECT_EQ(walker.GetState<Walk>().entered, 0);
  EXPECT_EQ(walker.GetState<Rest>().entered, 2);

  // A pending change to the current state holds off ChangeState, but not ChangeStateNoCheck.
  walker.ChangeState<Rest>();
  walker.ChangeState<Walk>();
  walker.EntityUpdate();
  EXPECT_TRUE(walker.IsCurrentState<Rest>());
  walker.ChangeState<Rest>();
  walker.ChangeStateNoCheck<Walk>();
  walker.EntityUpdate();
  EXPECT_TRUE(walker.IsCurrentState<Walk>());

  EXPECT_THROW(walker.ChangeState<Unknown>(), std::logic_error);
  // One update both switches to Lost and executes it, so its error comes out of that same call,
  // with the machine's own line put before the original text.
  walker.ChangeState<Lost>();
  try {
    walker.EntityUpdate();
    ADD_FAILURE() << "a state that meets nothing must say so";
  } catch (const AbsentError& error) {
    EXPECT_EQ(std::string(error.what()),
              "\nWalker.currentState is null when calling Execute()!\tDid you change state to a valid state?\n"
              "no target");
  }
}

TEST(StateEntityTest, ItsYawIsCutToWholeDegrees) {
  UiDriver ui;
  Walker& walker = SceneObject::Create("Walker").Add<Walker>();
  // Rounding would give 360 and 1 here.
  for (const auto& [yaw, degrees] : {std::pair(359.7f, 359), std::pair(0.9f, 0)}) {
    walker.Object().SetRotation(FromEuler({0, yaw, 0}));
    EXPECT_EQ(walker.Rot(), degrees) << yaw;
  }
}

}  // namespace
}  // namespace farland
