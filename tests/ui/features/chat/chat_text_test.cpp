/*
 * Covers the text rules of the chat: masking banned words, keeping and formatting lines,
 * shortening macros and storing quick emoticons. The functions under test work on plain values, so
 * no UI or stores are set up. Several cases turn on how lengths are counted, which is in UTF-16
 * units and not in the bytes of the strings here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/rich_text.h"
#include "support/utf16.h"
#include "ui/features/chat/state/chat_macro.h"
#include "ui/features/chat/state/slang_filter.h"
#include "ui/features/chat/view/chat_lines.h"

namespace farland {
namespace {

struct MaskCase {
  std::vector<std::string> words;
  std::string text;
  std::string masked;
};

TEST(SlangFilterTest, MasksTheLongestLeftmostWordsInAnyCase) {
  // Of the words that match at one place the longest wins, and a shorter one is taken when the
  // longer fails: "abce" breaks off from "abcd" but still loses its "ab". The search goes on
  // behind a match, so "ababa" keeps its last "ba" although "aba" also stands at the third letter.
  const MaskCase cases[] = {
      {{"abc"}, "xABCy abcd", "x***y ***d"},
      {{"ab", "abcd"}, "abcde", "****e"},
      {{"ab", "abcd"}, "abce", "**ce"},
      {{"aba"}, "ababa", "***ba"},
      {{"darn"}, "Darn, DARN it", "****, **** it"},
      {{"바보"}, "너는 바보야", "너는 **야"},
      // One asterisk for each UTF-16 unit, so a word that holds a character beyond the first plane takes two.
      {{"a😀"}, "xa😀y", "x***y"},
      {{"", "zz"}, "an empty row bans nothing", "an empty row bans nothing"},
  };
  for (const MaskCase& each : cases) {
    SlangFilter filter;
    for (const std::string& word : each.words) filter.AddSlang(word);
    EXPECT_EQ(filter.Filter(each.text), each.masked) << each.text;
  }
}

TEST(SlangFilterTest, FindsWordsRegardlessOfCaseAndNeverAnEmptyOne) {
  EXPECT_TRUE(ContainsFolded("You SCOUNDREL!", "scoundrel"));
  // An empty word counts as not found, unlike in std::string::find, which would report it at
  // position 0.
  EXPECT_FALSE(ContainsFolded("anything at all", ""));
  EXPECT_FALSE(ContainsFolded("scound rel", "scoundrel"));
}

TEST(ChatLineTest, ABoxKeepsItsNewestLines) {
  ChatLineBox box(100);
  for (int i = 1; i <= 101; ++i)
    box.Add({.kind = TBL::ChattingType_World, .color = "F2C66D", .message = std::to_string(i)});
  // The 101st line pushes out the first, so the box runs from "2" to "101". A limit below one is
  // raised to one.
  ASSERT_EQ(box.Count(), 100);
  EXPECT_EQ(box.Lines().front().message, "2");
  EXPECT_EQ(box.Lines().back().message, "101");
  EXPECT_EQ(ChatLineBox(-50).Limit(), 1);
}

TEST(ChatLineTest, APlayersLineStaysOneLineOfPlainText) {
  const ChatLine line{
      .kind = TBL::ChattingType_Normal, .color = "FFFFFF", .sender = "Bob", .message = "hi\n[Ann] bye\t<b>"};
  // The line break and the tab each become a space and the markup is escaped; otherwise "[Ann]
  // bye" would stand on a line of its own like another player's message.
  EXPECT_EQ(FormatChatLine(line), "<color=#FFFFFF>[Bob] hi [Ann] bye " + EscapeRichText("<b>") + "</color>");
  // The game's own lines keep their breaks and markup.
  const ChatLine notice{.kind = TBL::ChattingType_SystemNotice, .color = "FFFFFF", .message = "a\n<b>b</b>"};
  EXPECT_EQ(FormatChatLine(notice), "<color=#FFFFFF>a\n<b>b</b></color>");
}

TEST(ChatMacroTest, APreviewCutsAfterTwentyCharactersAndNeverSplitsOne) {
  EXPECT_EQ(MacroPreview("abcdefghijklmnopqrst"), "abcdefghijklmnopqrst");
  EXPECT_EQ(MacroPreview("abcdefghijklmnopqrstu"), "abcdefghijklmnopqrst...");
  // These are 21 syllables of one unit each, so the cut leaves 20, though each takes three bytes
  // in UTF-8.
  EXPECT_EQ(MacroPreview("가나다라마바사아자차카타파하가나다라마바사"), "가나다라마바사아자차카타파하가나다라마바...");
  // The twentieth unit is the first half of a pair, which the cut leaves out.
  EXPECT_EQ(MacroPreview("abcdefghijklmnopqrs😀x"), "abcdefghijklmnopqrs...");
}

TEST(ChatMacroTest, QuickEmoticonsAreStoredWithACommaAfterEach) {
  EXPECT_EQ(FormatQuickEmotions({3, 7}), "3,7,");
  EXPECT_EQ(FormatQuickEmotions({}), "");
  EXPECT_EQ(ParseQuickEmotions("3,7,"), (std::vector<int32_t>{3, 7}));
  // Empty pieces, zeros and text that is no number are dropped, while repeated numbers stay.
  EXPECT_EQ(ParseQuickEmotions(",5,,0,9"), (std::vector<int32_t>{5, 9}));
  EXPECT_EQ(ParseQuickEmotions("4,x,4"), (std::vector<int32_t>{4, 4}));
}

}  // namespace
}  // namespace farland
