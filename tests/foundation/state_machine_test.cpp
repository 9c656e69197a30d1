/*
 * Checks when a state machine changes state, using states that write each event and their own
 * letter into the guard's trace: + for enter, . for execute, - for exit. ChangeState just notes
 * the request; the next Update leaves the old state, enters the new one and executes it, so a
 * change reads -i+c.c.
 */
#include "foundation/state_machine.h"

#include "tests/foundation/foundation_test.h"

namespace farland {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Guard : public MachineBehaviour {
 public:
  std::string TakeTrace() { return std::exchange(trace, {}); }
  std::string trace;

 private:
  void AddStates() override;
};

template <char letter>
class Traced : public State {
  void Note(char event) { GetMachine<Guard>()->trace += {event, letter}; }
  void Enter() override { State::Enter(), Note('+'); }
  void Execute() override { State::Execute(), Note('.'); }
  void Exit() override { State::Exit(), Note('-'); }
};
using Idle = Traced<'i'>;
using Chase = Traced<'c'>;

void Guard::AddStates() {
  AddState<Idle>();
  AddState<Chase>();
  SetInitialState<Idle>();
}

class StateMachineTest : public FoundationTest {
 protected:
  StateMachineTest() {
    guard.Start();
    Pass();
    guard.Update();
  }
  Guard guard;
};

TEST_F(StateMachineTest, AChangeWaitsForTheNextUpdate) {
  guard.ChangeState<Chase>();
  EXPECT_EQ(guard.TakeTrace(), "+i.i");
  EXPECT_TRUE(guard.GetState<Idle>().isActive());
  guard.Update();
  guard.Update();
  EXPECT_EQ(guard.TakeTrace(), "-i+c.c.c");
  EXPECT_FALSE(guard.GetState<Idle>().isActive());
  // The exact type is compared: Chase derives from State but does not count as one.
  EXPECT_FALSE(guard.IsCurrentState<State>());

  // A change to the current state leaves it and enters it again, and this pending change survives
  // the removal of the states. The elapsed time starts over, hence one frame.
  guard.ChangeState<Chase>();
  guard.RemoveAllStates();
  guard.Update();
  EXPECT_EQ(guard.TakeTrace(), "-c+c.c");
  EXPECT_FLOAT_EQ(guard.CurrentState<Chase>()->stateElapsedTime, kFrame);
}

TEST_F(StateMachineTest, ARefusedChangeLeavesThePendingOne) {
  EXPECT_THAT([&] { guard.ChangeState<Traced<'x'>>(); }, ThrowsMessage<std::logic_error>(HasSubstr("cannot find")));
  guard.ChangeState<Chase>();
  EXPECT_THAT([&] { guard.ChangeState<Idle>(); }, ThrowsMessage<std::logic_error>(HasSubstr("already changing")));
  guard.Update();
  EXPECT_TRUE(guard.IsCurrentState<Chase>());
}

TEST_F(StateMachineTest, ANestedMachineRunsItsOwnStatesAndNeedsAnInitialOne) {
  struct Patrol : MachineState {
    void AddStates() override {
      AddState<State>();
      SetInitialState<State>();
    }
  };
  struct Forgetful : MachineState {
    void AddStates() override {}
  };
  guard.AddState<Patrol>();
  // The guard has already started, so the nested machine's states are set up by hand.
  guard.GetState<Patrol>().Initialize();
  guard.ChangeState<Patrol>();
  guard.Update();
  const Checked<State> inner = guard.GetState<Patrol>().CurrentState();
  EXPECT_TRUE(inner->isStateValid);
  // The inner state belongs to Patrol, which is not a MachineBehaviour.
  EXPECT_THROW(inner->GetMachine<MachineBehaviour>(), std::logic_error);
  EXPECT_THAT([] { Forgetful().Initialize(); }, ThrowsMessage<std::logic_error>(HasSubstr("SetInitialState")));
}

}  // namespace
}  // namespace farland
