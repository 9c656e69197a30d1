/*
 * Checks which instance counts as the one of its kind. Lasting keeps the first component and drops
 * a later duplicate, OnDemand finds or makes one when asked, FromLayout is made from a layout by
 * MakeInstance, and a Single object gives way to its successor. The action queue of DoOnMainThread
 * is tested along with them.
 */
#include "foundation/singleton.h"

#include "engine/scene/layout.h"
#include "engine/scene/scenes.h"
#include "foundation/do_on_main_thread.h"
#include "foundation/single.h"
#include "tests/foundation/foundation_test.h"

namespace farland {
namespace {

using SingletonTest = FoundationTest;

class Lasting : public SingletonClass<Lasting> {};
class Passing : public SingletonClassWithoutDontDestroy<Passing> {};
class OnDemand : public MonoSingleton<OnDemand> {};
class FromLayout : public MonoSingletonPrefab<FromLayout> {};
FARLAND_COMPONENT(FromLayout);

TEST_F(SingletonTest, TheFirstStaysAndOnlyThePersistentKindOutlivesItsScene) {
  int registrations = 0;
  Lasting::InstanceSet().Subscribe(engine, [&] { ++registrations; });
  EXPECT_FALSE(Lasting::Instance());
  const Ref<Lasting> first = Make<Lasting>(), duplicate = Make<Lasting>();
  Make<Passing>();
  EXPECT_TRUE(Passing::InstanceExists());

  Write("scenes/Next.xml", "<Scene/>");
  Scenes::Load("Next");
  Pass(0.1);
  EXPECT_FALSE(duplicate);
  EXPECT_FALSE(Passing::InstanceExists());
  EXPECT_TRUE(first && Lasting::Instance() == first);
  EXPECT_EQ(registrations, 1);
}

TEST_F(SingletonTest, ASuccessorMayRegisterWhileTheOldOneLingers) {
  Make<Lasting>();
  // The old component lingers until the frame has passed, and its end must not clear the
  // successor's registration.
  Lasting::DistroyInstance();
  const Ref<Lasting> successor = Make<Lasting>();
  Pass();
  EXPECT_TRUE(successor && Lasting::Instance() == successor);
}

TEST_F(SingletonTest, OnDemandKindsAreFoundOrMade) {
  const Ref<OnDemand> placed = Make<OnDemand>();
  // Being added does not register this kind; the first call of Instance finds it.
  EXPECT_FALSE(OnDemand::InstanceExists());
  EXPECT_EQ(OnDemand::Instance(), placed);
  const Ref<OnDemand> duplicate = Make<OnDemand>();
  OnDemand::DestroyInstance();
  Pass();
  EXPECT_FALSE(placed || duplicate);
  EXPECT_THAT(OnDemand::Instance()->Object().Name(), testing::EndsWith("OnDemand"));

  EXPECT_FALSE(FromLayout::Instance());
  EXPECT_ANY_THROW(FromLayout::MakeInstance("manager"));
  Write("manager.xml", R"(<Object component="FromLayout"/>)");
  FromLayout::MakeInstance("manager");
  EXPECT_TRUE(FromLayout::Instance());
}

TEST_F(SingletonTest, AReplacedPlainObjectDoesNotUnregisterItsSuccessor) {
  struct Plain : Single<Plain> {};
  auto first = std::make_unique<Plain>();
  auto second = std::make_unique<Plain>();
  // second took over the registration when it was built, so the end of first must leave it alone.
  first.reset();
  EXPECT_EQ(Plain::GETINSTANCE().Get(), second.get());
  second.reset();
  EXPECT_FALSE(Plain::GETINSTANCE());
}

TEST_F(SingletonTest, PostedActionsRunInOrderAndAFailureDelaysTheRestByAFrame) {
  const auto queue = Make<DoOnMainThread>().ExecuteOnMainThread;
  std::string ran;
  std::jthread([&] {
    queue->Put([&] { ran += 'a'; });
    queue->Put([] { throw std::runtime_error("failed action"); });
    // The failure above ends the first frame's run, so this waits for the second. There it posts
    // another action, which still runs in that same frame.
    queue->Put([&] { queue->Put([&] { ran += 'b'; }); });
  }).join();
  ExpectLoggedError("failed action");
  Pass();
  EXPECT_EQ(ran, "a");
  Pass();
  EXPECT_EQ(ran, "ab");
}

}  // namespace
}  // namespace farland
