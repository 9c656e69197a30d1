/*
 * Checks in which order timers run when several are due, what a callback may do to other timers,
 * and when callbacks are let go. Named notes are gathered in one list while the test moves the
 * clock by hand with Tick, so nothing depends on real time.
 */
#include "engine/rx/timers.h"

#include <gmock/gmock.h>

#include "engine/scene/engine.h"

namespace farland {
namespace {

using ::testing::ElementsAre;

class TimersTest : public ::testing::Test {
 protected:
  std::function<void()> Note(std::string name) {
    return [this, name] { seen.push_back(name); };
  }

  Engine engine;
  Scope owner;
  std::vector<std::string> seen;
};

TEST_F(TimersTest, ThoseDueInOneFrameRunInTheOrderTheyWereSetWhateverPlaceTheyTake) {
  After(&owner, 0.1, Note("early"));
  After(&owner, 0.2, Note("cancelled")).Cancel();
  Every(&owner, 0.5, Note("beat"), TimeKind::Unscaled);
  After(&owner, 0.6, Note("first"));
  engine.Tick(0.3);
  // These take the places that the first two left.
  After(&owner, 0.2, Note("second"));
  // Due sooner than "second", yet expected after it, because the order of setting decides.
  After(&owner, 0.1, Note("third"));
  engine.Tick(1);
  engine.Tick(0.1);
  EXPECT_THAT(seen, ElementsAre("early", "beat", "first", "second", "third"));
}

TEST_F(TimersTest, OneSetOrCancelledByACallbackWaitsOrStaysQuiet) {
  Subscription later;
  After(&owner, 0.1, [&] {
    seen.push_back("first");
    later.Cancel();
    // Even a delay of zero waits for the next tick, so a callback that sets itself again cannot
    // keep one frame from ending.
    After(&owner, 0, Note("set meanwhile"));
    EveryFrame(&owner, Note("each frame"));
  });
  later = After(&owner, 0.1, Note("cancelled"));
  Scope doomed;
  // Set before "orphaned" and due with it, so the scope ends just before that callback's turn.
  After(&owner, 0.1, [&] { doomed.Reset(); });
  After(&doomed, 0.1, Note("orphaned"));
  engine.Tick(0.2);
  EXPECT_THAT(seen, ElementsAre("first"));
  EXPECT_FALSE(later.Active());
  engine.Tick(0.02);
  engine.Tick(0.02);
  EXPECT_THAT(seen, ElementsAre("first", "set meanwhile", "each frame", "each frame"));
}

TEST_F(TimersTest, LetGoOfCallbacksThatCanNoLongerRunLongBeforeTheyWouldHaveComeDue) {
  Scope gone;
  std::weak_ptr<int> watch;
  {
    // Once this block ends only the callbacks hold the number, so the weak pointer expires when
    // both are let go. The ticks below cover 2 seconds of the 1000.
    const auto held = std::make_shared<int>();
    watch = held;
    After(&owner, 1000, [held] {}).Cancel();
    After(&gone, 1000, [held] {});
  }
  gone.Reset();
  for (int frame = 0; frame < 100; ++frame) engine.Tick(0.02);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace farland
