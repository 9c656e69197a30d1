#include "engine/scene/component.h"

namespace farland {
namespace {

using ::testing::ElementsAre;
using Journal = std::vector<std::string>;

// Notes each round of the frame pass; what it does in a round is up to the test.
class Walker : public Component {
 public:
  Walker(Journal& journal, std::string name) : _Journal(journal), _Name(std::move(name)) {}

  void Leave() { LeavePass(Pass::Frame); }
  void Join() { JoinPass(Pass::Frame); }

  std::function<void()> eachFrame;

 private:
  void OnFrame() override {
    _Journal.push_back(_Name);
    if (eachFrame) std::exchange(eachFrame, {})();
  }

  Journal& _Journal;
  std::string _Name;
};

class PassTest : public ::testing::Test {
 protected:
  Walker& Make(const std::string& name) { return SceneObject::Create(name).Add<Walker>(journal, name); }
  Journal Frame() {
    engine.Tick(0.01);
    return std::exchange(journal, {});
  }

  Journal journal;
  Engine engine;
};

TEST_F(PassTest, ComponentsThatStopAndRunAgainDuringARoundKeepTheirPlaces) {
  Walker& a = Make("a");
  Walker& b = Make("b");
  Walker& c = Make("c");
  Walker& d = Make("d");
  a.eachFrame = [&] {
    b.SetEnabled(false);
    b.SetEnabled(true);
    c.SetEnabled(false);
  };
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "d"));
  // Both go after those that stayed on: the new one as it starts, at the next round.
  Make("e");
  c.SetEnabled(true);
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "d", "c", "e"));
  d.eachFrame = [&] {
    a.SetEnabled(false);
    a.SetEnabled(true);
  };
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "d", "c", "e"));
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "d", "c", "e"));
}

TEST_F(PassTest, AComponentOffAPassIsNotCalledUntilItJoinsAgain) {
  Walker& a = Make("a");
  Walker& b = Make("b");
  Walker& c = Make("c");
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "c"));

  // Leaving in its own round, and before its round comes.
  b.eachFrame = [&] { b.Leave(); };
  c.Leave();
  EXPECT_THAT(Frame(), ElementsAre("a", "b"));
  EXPECT_THAT(Frame(), ElementsAre("a"));
  // Joining twice lists it once, after those that stayed.
  b.Join();
  b.Join();
  EXPECT_THAT(Frame(), ElementsAre("a", "b"));

  c.Join();
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "c"));

  // Left and joined again within a round, it keeps its place, whether the round has passed it or not.
  a.eachFrame = [&] { a.Leave(); };
  b.eachFrame = [&] {
    a.Join();
    c.Leave();
    c.Join();
  };
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "c"));
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "c"));

  // Joined while disabled, or before it starts, it is called once it runs.
  c.SetEnabled(false);
  c.Join();
  EXPECT_THAT(Frame(), ElementsAre("a", "b"));
  c.SetEnabled(true);
  Walker& d = Make("d");
  d.Leave();
  d.Join();
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "c", "d"));
}

TEST_F(PassTest, DestroyedComponentsLeaveThePasses) {
  Walker& a = Make("a");
  Walker& b = Make("b");
  Make("c");
  b.eachFrame = [&] { a.Object().Destroy(); };
  EXPECT_THAT(Frame(), ElementsAre("a", "b", "c"));
  EXPECT_THAT(Frame(), ElementsAre("b", "c"));
  b.Leave();
  b.DestroyComponent();
  EXPECT_THAT(Frame(), ElementsAre("c"));
  EXPECT_THAT(Frame(), ElementsAre("c"));
}

}  // namespace
}  // namespace farland
