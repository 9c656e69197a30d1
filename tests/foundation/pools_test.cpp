/*
 * Covers the ways objects are reused: MemPool for nodes, InstancePoolSimple for shared instances,
 * MasterPool for clones of a template and ObjectPool for a scene's own stock, along with delay
 * components and the category log that records pool errors. The tests watch the order of reuse,
 * what a second return does, and what happens when a pool is empty or full.
 */
#include "engine/render/particle_emitter.h"
#include "engine/scene/layout.h"
#include "foundation/delay_components.h"
#include "foundation/instance_pool.h"
#include "foundation/master_pool.h"
#include "foundation/object_pool.h"
#include "foundation/server_log.h"
#include "tests/foundation/foundation_test.h"

namespace farland {
namespace {

using PoolsTest = FoundationTest;

struct Node : MemPoolNode {
  void Free() override { ReturnToPool(); }
};

TEST_F(PoolsTest, NodesComeBackLatestFirstAndADoubleFreeIsOnlyReported) {
  const ServerLog log(folder / "log");
  MemPool<Node> pool(1);
  Node* first = pool.Allocate();
  // The pool starts with one node, so this call grows it; with growth turned off the next call
  // yields null.
  Node* grown = pool.Allocate();
  EXPECT_EQ(grown->MemPoolIndex(), 2);
  pool.SetAutoAllocate(false);
  EXPECT_EQ(pool.Allocate(), nullptr);

  ExpectLoggedError("Item Active is false");
  grown->Free();
  first->Free();
  // first is already back, so this is reported and must not list it twice; otherwise the next two
  // calls would both return first, instead of first and grown.
  first->Free();
  EXPECT_EQ(pool.Allocate(), first);
  EXPECT_EQ(pool.Allocate(), grown);
  EXPECT_EQ(ReadFile(folder / "log_20240305[ERROR].txt"),
            "[2024-03-05][07:59:59][5]MemPool Free Error false == item.Active [index:1][MemPoolNode:MemPoolNode]\n");
}

TEST_F(PoolsTest, NodesFreedUnderReturnsGoBackTogetherAndADoubleFreeIsStillReported) {
  const ServerLog log(folder / "log");
  MemPool<Node> pool(4), other(1);
  // Declared after the pools so that nodes still held go back before the pools are destroyed.
  std::vector<Pooled<Node>> nodes;
  pool.Allocate(3, nodes);
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(pool.Count(), 1);
  Node* twice = nodes[0].get();
  {
    const PoolReturns returns(pool);
    nodes.clear();
    Pooled<Node> foreign(other.Allocate());
    foreign.reset();
    EXPECT_EQ(other.Count(), 1);  // another pool's node goes back at once
    EXPECT_EQ(pool.Count(), 1);   // this pool's wait for the end
    ExpectLoggedError("Item Active is false");
    // The node is still waiting for the end of the scope but already counts as freed; a second
    // entry would make the final count 5.
    twice->Free();
  }
  EXPECT_EQ(pool.Count(), 4);
  EXPECT_EQ(ReadFile(folder / "log_20240305[ERROR].txt"),
            "[2024-03-05][07:59:59][5]MemPool Free Error false == item.Active [index:4][MemPoolNode:MemPoolNode]\n");

  constexpr int kMost = PoolReturns::kMostWaiting;
  pool.Allocate(kMost + 1, nodes);
  EXPECT_EQ(pool.Count(), 0);
  {
    const PoolReturns returns(pool);
    // Releases kMost nodes, which fills the waiting list and sends it back early; the last node,
    // cleared below, waits for the end of the scope.
    nodes.resize(1);
    EXPECT_EQ(pool.Count(), kMost);  // so many never wait
    nodes.clear();
    EXPECT_EQ(pool.Count(), kMost);
  }
  EXPECT_EQ(pool.Count(), kMost + 1);

  pool.SetAutoAllocate(false);
  pool.Allocate(kMost + 2, nodes);
  EXPECT_EQ(std::ssize(nodes), kMost + 1);
}

TEST_F(PoolsTest, NoNodeIsLostBetweenThreads) {
  constexpr int kEach = 2000;
  MemPool<Node> pool(4);
  MonitorQueue<Pooled<Node>> queue;
  const auto produce = [&] {
    for (int i = 0; i < kEach; ++i) queue.Put(Pooled<Node>(pool.Allocate()));
  };
  const std::jthread one(produce), other(produce);
  // Pop gives null on an empty queue, so the loop spins until 4000 nodes have come through. A
  // popped node returns to the pool at the end of the expression, while the producers may still be
  // allocating.
  for (int taken = 0; taken < 2 * kEach;) taken += queue.Pop() != nullptr;
  EXPECT_EQ(pool.Count(), pool.InitSize() + pool.ExtraSize());
}

TEST_F(PoolsTest, TheCategoryLogChangesItsFileWithTheHourAndSurvivesAMissingFolder) {
  ServerLog::LogWrite(SERVER_LOG_TYPE::GAME, "before there is a log");
  ServerLog log(folder / "logs/a");
  log.File(SERVER_LOG_TYPE::GAME).LogFileChangeType = SERVER_LOG_FILECHANGE_TYPE::HOUR;
  log.File(SERVER_LOG_TYPE::GAME).TitleString = "Title";
  EXPECT_THROW(ServerLog::LogWrite(SERVER_LOG_TYPE::GAME, "lost"), std::runtime_error);

  create_directory(folder / "logs");
  ServerLog::LogWrite(SERVER_LOG_TYPE::GAME, "one");
  ServerLog::LogWrite(SERVER_LOG_TYPE::MAX, "nowhere");
  // Two quarters of a second take the clock from 07:59:59.5 to 08:00:00 exactly, which starts the
  // -08 file and leaves the bracket for the fraction empty.
  engine.Tick(0.25);
  engine.Tick(0.25);
  ServerLog::LogWrite(SERVER_LOG_TYPE::GAME, "two");
  EXPECT_EQ(ReadFile(folder / "logs/a_20240305-07[GAME].txt"), "Title[2024-03-05][07:59:59][5]one\n");
  EXPECT_EQ(ReadFile(folder / "logs/a_20240305-08[GAME].txt"), "Title[2024-03-05][08:00:00][]two\n");
}

TEST_F(PoolsTest, AnInstanceIsParkedOnlyOnce) {
  using Pool = InstancePoolSimple<Node>;
  std::shared_ptr<Node> claimed = Pool::Claim(), alias = claimed;
  Pool::Release(claimed);
  EXPECT_FALSE(claimed);
  EXPECT_THROW(Pool::Release(alias), std::logic_error);
  EXPECT_EQ(Pool::Claim(), alias);
  EXPECT_EQ(Pool::GetSize(), 0);
}

TEST_F(PoolsTest, ClonesAreReusedInTheOrderTheyWereParked) {
  Write("spark.xml", R"(<Object name="Spark" scale="2"/>)");
  const auto spark = Template::Require("spark");
  const Ref<SceneObject> a = MasterPool::Spawn(spark), b = MasterPool::Spawn(spark);
  a->SetLocalScale(Vec3(9));
  // Clones come back in parking order, the opposite of MemPool, and with the template's scale of 2
  // instead of the 9 set above.
  MasterPool::Recycle(a);
  MasterPool::Recycle(b);
  EXPECT_FALSE(a->ActiveSelf());

  EXPECT_EQ(MasterPool::Spawn(spark, Vec3(1, 2, 3)), a);
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_EQ(a->Position(), Vec3(1, 2, 3));
  EXPECT_EQ(a->LocalScale(), Vec3(2));

  // b is still parked, and recycling it again destroys it, so the next Spawn has to make a new
  // clone.
  MasterPool::Recycle(b);
  Pass();
  EXPECT_FALSE(b);
  EXPECT_TRUE(MasterPool::Spawn(spark));
  EXPECT_EQ(MasterPool::CountSpawned(spark), 2);
  EXPECT_EQ(MasterPool::CountPooled(spark), 0);

  MasterPool::DestroyPoolAll();
  MasterPool::Recycle(a);
  Pass();
  EXPECT_FALSE(a);
}

TEST_F(PoolsTest, TheScenePoolTakesBackTimedEffectsUntilItIsFull) {
  Write("spark.xml", R"(<Object name="Spark"><DelayDestroy DestroyTime="1"/></Object>)");
  Write("pool.xml", R"(<Object><ObjectPool><Entry Template="spark" Count="1"/></ObjectPool></Object>)");
  ObjectPool& pool = Instantiate<ObjectPool>("pool");
  Pass();
  const Ref<SceneObject> stock = pool.GetObjectForType("Spark", true);
  EXPECT_FALSE(pool.GetObjectForType("Spark", true));
  const Ref<SceneObject> extra = pool.GetObjectForType("Spark", false);
  Pass(0.5);
  const Ref<SceneObject> surplus = Instantiate("spark");

  // stock and extra run out 1 second after they were handed out, surplus half a second later.
  // stock returns first and fills the one place, so the others are destroyed. Its timer starts
  // anew when it is handed out again: 0.9 seconds is too short, 1.1 enough.
  Pass(1.2);
  EXPECT_FALSE(extra);
  EXPECT_FALSE(surplus);
  EXPECT_EQ(pool.GetObjectForType("Spark", true), stock);
  Pass(0.9);
  EXPECT_TRUE(stock->ActiveSelf());
  Pass(0.2);
  EXPECT_FALSE(stock->ActiveSelf());
}

TEST_F(PoolsTest, TheScenePoolPlaysTheParticlesOfWhatItHandsOut) {
  Write("glow.xml",
        R"(<Object name="Glow"><ParticleEmitter name="Motes" autoPlay="false" rate="8" loop="true"/></Object>)");
  Write("pool.xml", R"(<Object><ObjectPool><Entry Template="glow" Count="1"/></ObjectPool></Object>)");
  ObjectPool& pool = Instantiate<ObjectPool>("pool");
  Pass();
  for (const bool onlyPooled : {true, false}) {
    // The emitter has autoPlay off, so emission shows that the pool started it, first for the
    // stocked clone and then for a newly made one.
    const Ref<SceneObject> glow = pool.GetObjectForType("Glow", onlyPooled);
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->GetInChildren<ParticleEmitter>()->IsEmitting()) << glow->Name();
  }
}

TEST_F(PoolsTest, ADelayedShowWaitsForItsTarget) {
  DelayActive& delay = Make<DelayActive>();
  delay.ActiveTime = 1;
  SceneObject& target = SceneObject::Create("Target");
  target.SetActive(false);
  // The count of 1 second runs out here with no target set.
  Pass(1.2);
  delay.TargetObject = target;
  Pass();
  EXPECT_TRUE(target.ActiveSelf()) << "a target given after the delay is shown at once";
  target.SetActive(false);
  Pass(2);
  EXPECT_FALSE(target.ActiveSelf()) << "it shows its target once a count";
}

}  // namespace
}  // namespace farland
