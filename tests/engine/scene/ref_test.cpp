/*
 * Checks that a Ref tests false as soon as the object it was taken from is destroyed or begins a
 * new life through Reset, even when later objects occupy the same memory. Thing is the least
 * object that can be referred to, with one value to read through the reference. The last test
 * repeats the coming and going on four threads at once.
 */
#include "engine/scene/ref.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace farland {
namespace {

struct Thing : Scope {
  int value = 7;
};

TEST(RefTest, EmptiesWhenItsObjectGoesAndStaysEmptyWhenTheMemoryServesAgain) {
  std::vector<Ref<Thing>> old;
  for (int round = 0; round < 3; ++round) {
    auto thing = std::make_unique<Thing>();
    const Ref<Thing> ref = thing.get();
    // A reference converted to a base type stays tied to the same life, so it empties together
    // with ref below.
    const Ref<const Lifetime> owner = ref;
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->value, 7);
    EXPECT_EQ(owner.Get(), thing.get());
    thing.reset();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(owner);
    old.push_back(ref);
  }
  // Later objects take the slots and often the memory of those before them.
  std::vector<std::unique_ptr<Thing>> later;
  for (int i = 0; i < 8; ++i) later.push_back(std::make_unique<Thing>());
  for (const Ref<Thing>& ref : old) EXPECT_FALSE(ref);
  for (const auto& thing : later) EXPECT_TRUE(Ref<Thing>(thing.get()));
}

TEST(RefTest, ANewLifeEmptiesWhatWasTakenBeforeButNotWhatIsTakenAfter) {
  Thing thing;
  const Ref<Thing> first = &thing;
  thing.Reset();
  EXPECT_TRUE(thing.IsAlive());
  EXPECT_FALSE(first);
  const Ref<Thing> second = &thing;
  EXPECT_TRUE(second);
  // Converting a reference that has emptied must not tie it to the life the thing has now.
  const Ref<const Lifetime> converted = first;
  EXPECT_FALSE(converted);
  thing.Reset();
  EXPECT_FALSE(second);
  EXPECT_TRUE(Ref<Thing>(&thing));
}

TEST(RefTest, ObjectsComeAndGoOnSeveralThreads) {
  auto churn = [] {
    for (int i = 0; i < 20000; ++i) {
      Thing a, b;
      const Ref<Thing> ref = &a;
      if (!ref || !Ref<Thing>(&b)) std::abort();
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(churn);
  for (auto& thread : threads) thread.join();
  Thing survivor;
  EXPECT_TRUE(Ref<Thing>(&survivor));
}

}  // namespace
}  // namespace farland
