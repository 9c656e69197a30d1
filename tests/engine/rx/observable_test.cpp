/*
 * Checks the order and the lifetime rules of notices: who is called when observers subscribe,
 * cancel, throw or destroy the subject while a notice is under way. The tests record calls in a
 * list and compare it whole, so a call too many fails as surely as a missing one. Places in an
 * observable map and timers on the engine's clock are checked the same way.
 */
#include "engine/rx/observable.h"

#include "engine/rx/observable_map.h"
#include "engine/rx/timers.h"
#include "engine/scene/engine.h"
#include "tests/harness/expected_errors.h"

namespace farland {
namespace {

using ::testing::ElementsAre;

TEST(Observable, ReplaysThenReportsChangesUntilItsOwnerEnds) {
  Scope owner;
  Observable<int> value(1);
  std::vector<int> seen;
  value.Subscribe(&owner, [&](int now) { seen.push_back(now); });
  // Equal to the value already held, so it is not reported; the 1 seen comes from subscribing.
  value.Set(1);
  value.Set(2);
  owner.Reset();
  value.Set(3);
  EXPECT_THAT(seen, ElementsAre(1, 2));
}

TEST(Subject, ObserversMayCancelSubscribeEmitAndFailInsideANotice) {
  ExpectLoggedError("broken");
  Scope owner;
  Subject<int> subject;
  std::vector<int> seen;
  Subscription cancelled;
  subject.Subscribe(&owner, [&](int depth) {
    if (depth > 0) return;
    cancelled.Cancel();
    subject.Subscribe(&owner, [&](int late) { seen.push_back(100 + late); });
    subject.Emit(1);
    throw std::runtime_error("broken");
  });
  cancelled = subject.Subscribe(&owner, [&] { seen.push_back(-1); });
  subject.Subscribe(&owner, [&](int depth) { seen.push_back(depth); });

  // The first observer runs at depth 0 and emits 1 inside, which reaches the third (1) and the
  // late one (101). Its exception is logged and the outer notice goes on to the third (0), but not
  // to the late one, which joined after that notice began.
  subject.Emit(0);
  EXPECT_THAT(seen, ElementsAre(1, 101, 0));
}

TEST(Subject, ObserversRemovedDuringANoticeAreNotCalledAfterwards) {
  Scope owner;
  auto ending = std::make_unique<Scope>();
  Subject<int> subject;
  std::vector<int> seen;
  subject.Subscribe(&owner, [&](int round) {
    seen.push_back(round);
    // Ends the second observer's scope before its turn, so round 0 gives 0 and 20 but no 10.
    if (round == 0) ending.reset();
    if (round == 1) subject.RemoveObservers();
  });
  subject.Subscribe(ending.get(), [&](int round) { seen.push_back(10 + round); });
  subject.Subscribe(&owner, [&](int round) { seen.push_back(20 + round); });

  subject.Emit(0);
  subject.Emit(1);
  EXPECT_FALSE(subject.HasObservers());
  subject.Emit(2);
  subject.Subscribe(&owner, [&](int round) { seen.push_back(30 + round); });
  subject.Emit(3);
  EXPECT_THAT(seen, ElementsAre(0, 20, 1, 33));
}

TEST(Subject, MayBeDestroyedByItsObserver) {
  Scope owner;
  auto subject = std::make_unique<Subject<>>();
  int calls = 0;
  subject->Subscribe(&owner, [&] { subject.reset(); });
  subject->Subscribe(&owner, [&] { ++calls; });
  subject->Emit();
  EXPECT_EQ(calls, 0);
}

TEST(Subject, MayBeDestroyedInsideANoticeWithinANotice) {
  Scope owner;
  auto subject = std::make_unique<Subject<int>>();
  std::vector<int> seen;
  subject->Subscribe(&owner, [&](int depth) {
    seen.push_back(depth);
    // The inner notice destroys the subject, so the outer one must stop on return without touching
    // it; going on would add a 10.
    if (depth == 0) subject->Emit(1);
  });
  subject->Subscribe(&owner, [&](int depth) {
    seen.push_back(10 + depth);
    subject.reset();
  });
  subject->Emit(0);
  EXPECT_THAT(seen, ElementsAre(0, 1, 11));
}

TEST(ObservableMap, ANewEntryTakesTheLatestFreedPlace) {
  ObservableMap<int, int> map;
  for (const int key : {1, 2, 3, 4}) map.Add(key, 0);
  map.Remove(1);
  map.Remove(3);
  // Removing 1 and then 3 frees the first and then the third place. So 5 takes the third, 6 the
  // first, and 7, with none left free, goes to the end.
  for (const int key : {5, 6, 7}) map.Add(key, 0);
  EXPECT_THAT(map.Keys(), ElementsAre(6, 2, 5, 4, 7));
}

TEST(Timers, FireOnTheEngineClockUnlessCancelled) {
  Engine engine;
  std::vector<std::string> seen;
  After(&engine, 0.5, [&] { seen.push_back("once"); });
  After(&engine, 0.5, [&] { seen.push_back("cancelled"); }).Cancel();
  Every(&engine, 0.4, [&] { seen.push_back("again"); });
  // Fifty ticks of 0.02 make one second: the repeating timer fires at 0.4 and 0.8, the single one
  // at 0.5 between them.
  for (int i = 0; i < 50; ++i) engine.Tick(0.02);
  EXPECT_THAT(seen, ElementsAre("again", "once", "again"));
}

}  // namespace
}  // namespace farland
