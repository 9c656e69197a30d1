#include "data/tables/quoted_names.h"

#include <gtest/gtest.h>

#include <string>

#include "data/tables/table_abstract.h"

namespace farland {
namespace {

using TBL::QuotedNames;

// A key as a row's text holds it: past its opening quote, up to its closing one and what follows, with the padding
// that every parsed text has.
std::string KeyText(std::string_view key) {
  std::string text = std::string(key) + "\":1}";
  text.append(TBL::TableAbstract::kJsonPadding, '\0');
  return text;
}

TEST(QuotedNamesTest, AKeyIsItsFieldOnlyWhenEveryByteAndTheClosingQuoteAgree) {
  const std::string longName(70, 'L');
  const std::string_view names[] = {"Index",
                                    "ItemType",
                                    "UseLevelMax",
                                    "EnchantItemType",
                                    "UseRunQuestIndex",
                                    "DismantleRewardGroup1",
                                    "ExchangeRewardItemIndex1",
                                    longName};
  QuotedNames quoted;
  for (const std::string_view name : names) quoted.Add(name);

  struct Case {
    size_t field;
    std::string key;
    bool matches;
  };
  const Case cases[] = {
      {0, "Index", true},
      {0, "Inde", false},    // a shorter key
      {0, "Index2", false},  // a longer one
      {0, "index", false},   // names are told apart by case
      {0, "ItemType", false},
      {1, "ItemType", true},     // the quote starts a word of its own
      {1, "ItemTypf", false},    // the last byte of a whole word
      {2, "UseLevelMax", true},  // across two words
      {2, "UseLevelMin", false},
      {3, "EnchantItemType", true},  // the quote ends the second word
      {3, "EnchantItemTypes", false},
      {4, "UseRunQuestIndex", true},  // whole words, then the quote
      {4, "UseRunQuestIndexes", false},
      {5, "DismantleRewardGroup1", true},  // into the third word
      {5, "DismantleRewardGroup2", false},
      {6, "ExchangeRewardItemIndex1", true},  // three whole words, then the quote
      {6, "ExchangeRewardItemIndex", false},
      {6, "ExchangeRewardItemIndex12", false},
      {7, longName, true},  // the rest of a long name, byte by byte
      {7, longName.substr(1), false},
      {7, longName + "L", false},
      {7, longName.substr(0, 30) + "M" + longName.substr(31), false},
  };
  for (const Case& check : cases) {
    EXPECT_EQ(quoted.Matches(check.field, KeyText(check.key).data()), check.matches)
        << check.key << " against " << names[check.field];
  }
}

}  // namespace
}  // namespace farland
