/*
 * Exercises the foundation helpers with small fixed inputs: text filters, command-line switches,
 * compression, ciphers, stopwatches, tweens, timed waits and logs. The tests lean on the fixture
 * for a folder to write into, for Pass, which moves time on, and for announcing an error line
 * before the call that logs it. The waits run as routines on the engine and report through
 * strings, which the test reads between two passes.
 */
#include "foundation/utility.h"

#include "engine/device/device.h"
#include "engine/scene/layout.h"
#include "engine/tween/tween_animation.h"
#include "foundation/debug.h"
#include "foundation/debug_util.h"
#include "foundation/serialization.h"
#include "foundation/string_compression.h"
#include "support/crypto.h"
#include "tests/foundation/foundation_test.h"

namespace farland {
namespace {

using testing::HasSubstr;
using UtilityTest = FoundationTest;

TEST_F(UtilityTest, FiltersAndWritesTexts) {
  EXPECT_EQ(Utility::EraseEmojis("a한😀Жb"), "a한b");
  EXPECT_EQ(Utility::CheckDeleteEmojis("a한"), "a한");
  // Unlike EraseEmojis, one unwanted character here costs the whole text, so the "a" is lost too.
  EXPECT_EQ(Utility::CheckDeleteEmojis("a😀"), "");
  EXPECT_EQ(Utility::TrimSpecialChar("a_1 -Ж!"), "a_1Ж");
  EXPECT_EQ(Utility::UnicodeToUTF8("\né"), "%0A%C3%A9");
  // "\r\n" counts as one break, but "\n\r" as two, hence the doubled bar before the c.
  EXPECT_EQ(Utility::ReplaceNewLines("a\r\nb\n\rc", "|"), "a|b||c");
  // Channels are clamped to 0..1 before scaling: 2 becomes FF, -1 becomes 00, and 0.5 * 255 =
  // 127.5 rounds up to 80. The alpha is left out.
  EXPECT_EQ(Utility::ColorToHex({2, 0.5f, -1, 0}), "#FF8000");
  EXPECT_EQ(Utility::ConvertToMoneyString(1234567, true), "+1,234,567");
  // The lowest 64-bit value has no positive counterpart, so a conversion that simply negates it
  // would overflow.
  EXPECT_EQ(Utility::ConvertToMoneyString(INT64_MIN, true), "-9,223,372,036,854,775,808");
}

TEST_F(UtilityTest, FindsSwitchesAndExtensions) {
  Device::Facts().CommandLine = {"farland", "-PATH", "one", "-path", "two", "-last"};
  // Switches match in any case and the first match wins, so "-PATH one" hides "-path two".
  EXPECT_EQ(Utility::FindEnvArgument("-path"), "one");
  EXPECT_FALSE(Utility::FindEnvArgument("-last"));
  EXPECT_TRUE(Utility::ExistEnvArgument("-Last"));

  // With only name.meta beside it the path has no extension to report; a .meta file doesn't count
  // as the asset.
  Write("name.meta", "");
  EXPECT_FALSE(Utility::GetFileExtFromPath((folder / "name").string(), false));
  Write("name.png", "");
  EXPECT_EQ(Utility::GetFileExtFromPath((folder / "name").string(), false), ".png");
}

TEST_F(UtilityTest, EvenTheFirstDrawLiesInItsRange) {
  std::set<int> drawn;
  // The upper bound is exclusive. With five possible values, 200 even draws miss one of them with
  // a chance of about 2 in 10^19.
  for (int i = 0; i < 200; ++i) drawn.insert(Utility::RandomRange(5, 10));
  EXPECT_THAT(drawn, testing::ElementsAre(5, 6, 7, 8, 9));
  EXPECT_THROW(Utility::RandomRange(2, 1), std::invalid_argument);
}

TEST_F(UtilityTest, TheLengthPrefixDecidesButIsBounded) {
  using namespace StringCompressionHelper;
  const std::string bytes = FromBase64(StringCompressionHelper::Compress("aé")).value();
  // The text is 3 bytes in UTF-8, stored as a little-endian 32-bit length, and 1f8b opens the gzip
  // stream behind it.
  EXPECT_EQ(ToHex(bytes.substr(0, 6)), "030000001f8b");
  // Swaps the four length bytes and leaves the stream as it was, so that only the claimed length
  // differs.
  const auto claiming = [&](std::string_view prefix) { return ToBase64(*FromHex(prefix) + bytes.substr(4)); };
  EXPECT_EQ(Decompress(claiming("03000000")), "aé");
  // Two bytes cut the é in half, and the broken half is read as U+FFFD. A claim of four, one more
  // than the stream holds, is filled up with a zero byte.
  EXPECT_EQ(Decompress(claiming("02000000")), "a\uFFFD");
  EXPECT_EQ(Decompress(claiming("04000000")), std::string("aé") + '\0');
  for (const std::string& bad :
       {claiming("ffffff7f"), claiming("ffffffff"), ToBase64("abc"), ToBase64("\1\0\0\0junk")}) {
    // Read as little-endian signed numbers, the first two prefixes claim 2147483647 and -1 bytes;
    // "abc" is too short to hold a prefix at all.
    EXPECT_THROW(Decompress(bad), std::runtime_error);
  }
}

TEST_F(UtilityTest, EnciphersWithAZeroIvAndHashesReadOnlyFiles) {
  const std::string key(32, 'k');
  // The IV only enters the first block, where a zero one changes nothing, so the result equals ECB
  // as long as the text fits one 16-byte block. A longer text would not compare equal.
  EXPECT_EQ(Utility::AESEncrypt256("one block", key), AesEcbEncrypt("one block", key));
  EXPECT_THROW(Utility::AESDecrypt256("no whole block", key), std::runtime_error);

  Write("file", "abc");
  // Without write permission the file opens for reading alone, so hashing must not ask for more.
  permissions(folder / "file", std::filesystem::perms::owner_read);
  EXPECT_EQ(Utility::GetHashKey(folder / "file"), ToHex(Sha256("abc")));
  EXPECT_EQ(Utility::GetHashKey(folder / "missing"), "");
}

TEST_F(UtilityTest, ArraysSurviveJsonAndFiles) {
  const std::vector<int> numbers = JsonHelper::FromJson<int>(JsonHelper::FixJson("[1,2]"));
  EXPECT_EQ(JsonHelper::ToJson(numbers), R"({"Items":[1,2]})");
  FileReadWrite::WriteToBinaryFile(folder / "numbers", numbers);
  EXPECT_EQ(FileReadWrite::ReadFromBinaryFile<std::vector<int>>(folder / "numbers"), numbers);
  // Reading the file back as another type than was written must throw rather than return garbage.
  EXPECT_ANY_THROW(FileReadWrite::ReadFromBinaryFile<std::string>(folder / "numbers"));
}

TEST_F(UtilityTest, StopwatchesCountWholeSecondsToo) {
  Utility::BeginCheckElapsedTime();
  TimeChecker::WriteLog("loading", "begun");
  Pass(2);
  TimeChecker::WriteLog("loading", "half way");
  Pass(1);
  EXPECT_NEAR(Utility::EndCheckElapsedTime(), 3000, 1);
  // FromInit counts from the first "loading" line, 2 + 1 seconds, and FromPrev from the last one.
  // The braces in the message must come through as they are, not be taken for a format
  // placeholder.
  ExpectLoggedError("[TimeChecker]</color> {done} : FromInit[3], FromPrev[1]");
  TimeChecker::WriteLogError("loading", "{done}");
}

TEST_F(UtilityTest, AClipPlaysBackwardsFromItsEnd) {
  Write("door.xml", R"(<Object><TweenAnimation>
    <Tween id="open" kind="move" from="0" to="4 0 0" seconds="2" ease="Linear"/></TweenAnimation></Object>)");
  TweenAnimation& door = Instantiate<TweenAnimation>("door");
  // An id that no tween has gives a length of 0; a known one gives its seconds.
  EXPECT_EQ(Utility::PlayAnimaionReverse(door, "shut"), 0);
  EXPECT_EQ(Utility::PlayAnimaionReverse(door, "open"), 2);
  Pass(0.5);
  // Backwards the door starts at x = 4 and covers 4 units in 2 seconds, so after 0.5 seconds it
  // stands at 4 - 1 = 3.
  EXPECT_NEAR(door.Object().LocalPosition().x, 3, 0.05);
}

// Turns the end of a wait into text: "done", or the message of its exception. The string is held
// by reference, so it must outlive the routine.
Routine Outcome(Routine wait, std::string& outcome) {
  try {
    co_await std::move(wait);
    outcome = "done";
  } catch (const std::exception& error) {
    outcome = error.what();
  }
}

TEST_F(UtilityTest, WaitsEndInTimeOrWithTheirError) {
  std::string instant, delay, met, timeout, failure;
  bool ready = false;
  // Game time stands still from here on, so the waits can only end if they don't depend on the
  // clock's scale.
  Clock::SetScale(0);
  // 0.9 ms is less than a whole millisecond, so this wait is over before any time passes.
  RunRoutine(engine, Outcome(TaskEx::Delay(0.0009f), instant));
  RunRoutine(engine, Outcome(TaskEx::Delay(0.2f), delay));
  RunRoutine(engine, Outcome(TaskEx::WaitUntil([&] { return ready; }), met));
  RunRoutine(engine, Outcome(TaskEx::WaitWhile([] { return true; }, 5000, 200), timeout));
  // The condition throws once ready is set, and that error must reach whoever awaits the wait.
  RunRoutine(engine,
             Outcome(TaskEx::WaitWhile([&] { return ready ? throw std::runtime_error("bad") : true; }), failure));
  EXPECT_EQ(instant, "done");
  Pass(0.1);
  EXPECT_EQ(delay + met + timeout + failure, "");
  ready = true;
  Pass(0.1);
  EXPECT_EQ(delay, "done");
  EXPECT_EQ(met, "done");
  EXPECT_THAT(timeout, HasSubstr("timed out"));
  EXPECT_EQ(failure, "bad");
}

TEST_F(UtilityTest, ASwitchedOffLogCallSkipsItsArguments) {
#pragma push_macro("ENABLE_LOG_DEBUG")
#undef ENABLE_LOG_DEBUG
// Switches the macro off for this test body whatever the build chose; the pop below restores the
// build's value. The increment shows whether the argument was evaluated.
#define ENABLE_LOG_DEBUG 0
  int evaluated = 0;
  DEBUG_LOG("{0}", ++evaluated);
  EXPECT_EQ(evaluated, 0);
#pragma pop_macro("ENABLE_LOG_DEBUG")
  ExpectLoggedError("[Bundle] 2 missing");
  VessaLogger::LogErrorFormat("Bundle", "{0} missing", 2);
}

TEST_F(UtilityTest, CollectedLinesAreWrittenOnlyOnADevelopersDesk) {
  const std::filesystem::path file = Device::DataFolder() / "Battle_630.txt";
  DebugUtil::Log("first");
  DebugUtil::WriteLog("Battle");
  EXPECT_FALSE(exists(file));
  Device::Facts().Platform = PlatformKind::Linux;
  // The earlier call wrote no file but also kept the collected line, which is written now that the
  // platform is a desktop one.
  DebugUtil::WriteLog("Battle");
  EXPECT_EQ(ReadFile(file).value_or(""), Debug::isDebugBuild ? "first\n" : "");
}

}  // namespace
}  // namespace farland
