/*
 * Checks how typed resources are found by key below a built-in folder, through extensions and
 * aliases, decoded once and shared, and how paths that lead out of the folder or in circles are
 * refused. The fixture writes the files and sets the folder before a test loads anything.
 */
#include "engine/resources/resources.h"

#include "engine/scene/engine.h"
#include "support/files.h"
#include "tests/harness/expected_errors.h"
#include "tests/harness/paths.h"

namespace farland {
namespace {

struct Number {
  static constexpr std::array kExtensions{".int", ".txt"};
  static std::shared_ptr<Number> Decode(std::string bytes, const std::string&) {
    // std::stoi throws on text that starts with no number, such as the "x" of bad.txt, which makes
    // that file a malformed one.
    return std::make_shared<Number>(Number{std::stoi(bytes)});
  }
  int value;
};

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    // The secret is a real file just beside the built-in folder, so "../secret.txt" cannot fail
    // merely because nothing is there.
    for (const auto& [path, text] : {std::pair{"secret.txt", "1"},
                                     {"builtin/n/seven.txt", "7"},
                                     {"builtin/n/bad.txt", "x"},
                                     {"builtin/aliases.txt", "lucky = n/seven\nloop = loop\nout = ../secret"}}) {
      ASSERT_TRUE(WriteFileAtomically(folder / path, text));
    }
    Resources::SetBuiltInFolder(folder / "builtin");
  }

  TempFolder folder;
  Engine engine;
};

TEST_F(ResourcesTest, DecodesOnceForAllAliasesUntilReleased) {
  // Held weakly, so that only the cache keeps the number alive until ReleaseUnused.
  std::weak_ptr<const Number> seven = Resources::Load<Number>("n/seven");
  EXPECT_EQ(seven.lock()->value, 7);
  EXPECT_EQ(Resources::Load<Number>("lucky"), seven.lock());
  Resources::ReleaseUnused();
  EXPECT_TRUE(seven.expired());
}

TEST_F(ResourcesTest, AMalformedFileIsNamedAndGivesNothing) {
  ExpectLoggedError("n/bad.txt");
  EXPECT_EQ(Resources::Load<Number>("n/bad"), nullptr);
}

TEST_F(ResourcesTest, NoPathLeadsOutsideOrRoundInCircles) {
  for (const std::string& path : {(folder / "secret.txt").string(), {"../secret.txt"}, {"out.txt"}, {"loop.txt"}, {}}) {
    EXPECT_EQ(Resources::Read(path), std::nullopt) << path;
  }
  EXPECT_THAT(Resources::List(".."), testing::IsEmpty());
}

}  // namespace
}  // namespace farland
