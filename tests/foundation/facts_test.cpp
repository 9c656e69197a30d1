/*
 * Checks typed facts: Hear ties a callback for one fact type to an owning component, and Publish
 * runs the callbacks of that type before it returns, in the order they subscribed. A subscription
 * ends when its owner is destroyed or when it is cancelled, and facts published earlier are not
 * replayed.
 */
#include "foundation/facts.h"

#include <string>
#include <vector>

#include "tests/foundation/foundation_test.h"

namespace farland {
namespace {

using FactsTest = FoundationTest;

struct ItemUsed {
  int32_t ItemIndex = 0;
};
struct WindowOpened {};

class Listener : public Component {};

TEST_F(FactsTest, OneFactReachesEveryListenerInTurnUntilItsOwnerEnds) {
  std::vector<std::string> heard;
  Listener& quests = Make<Listener>();
  Listener& missions = Make<Listener>();
  Hear<ItemUsed>(quests, [&](const ItemUsed& used) { heard.push_back("quest " + std::to_string(used.ItemIndex)); });
  Hear<ItemUsed>(missions, [&] { heard.push_back("mission"); });
  Hear<WindowOpened>(missions, [&] { heard.push_back("window"); });

  Publish(ItemUsed{7});
  EXPECT_EQ(heard, (std::vector<std::string>{"quest 7", "mission"})) << "a fact reaches only its own listeners";

  quests.Object().DestroyNow();
  // The quest listener went with its owner, so fact 8 adds just one more "mission".
  Publish(ItemUsed{8});
  Publish(WindowOpened{});
  EXPECT_EQ(heard, (std::vector<std::string>{"quest 7", "mission", "mission", "window"}));
}

TEST_F(FactsTest, AListenerHearsOnlyWhatIsPublishedAfterItSubscribes) {
  int heard = 0;
  Publish(ItemUsed{1});
  const Subscription subscription = Hear<ItemUsed>(engine, [&] { ++heard; });
  Publish(ItemUsed{2});
  subscription.Cancel();
  Publish(ItemUsed{3});
  EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace farland
