/*
 * Checks a slot that holds one offered value, here a callable, and ties it to the component that
 * set it. A later Set replaces the earlier offer, and when the current owner is destroyed the slot
 * is empty again.
 */
#include "foundation/offered.h"

#include <functional>
#include <string>

#include "tests/foundation/foundation_test.h"

namespace farland {
namespace {

using OfferedTest = FoundationTest;

class Feature : public Component {};

TEST_F(OfferedTest, TheLastOfferStandsUntilItsOwnerEnds) {
  Offered<std::function<std::string()>> offered;
  EXPECT_FALSE(offered);
  // Get gives a pointer, null while nothing is offered.
  EXPECT_EQ(offered.Get(), nullptr);

  Feature& first = Make<Feature>();
  Feature& second = Make<Feature>();
  offered.Set(first, [] { return std::string("first"); });
  offered.Set(second, [] { return std::string("second"); });
  ASSERT_TRUE(offered);
  EXPECT_EQ((*offered.Get())(), "second");

  first.Object().DestroyNow();
  EXPECT_EQ((*offered.Get())(), "second") << "only its own owner's end takes an offer away";
  second.Object().DestroyNow();
  EXPECT_FALSE(offered);
  EXPECT_EQ(offered.Get(), nullptr);
}

}  // namespace
}  // namespace farland
