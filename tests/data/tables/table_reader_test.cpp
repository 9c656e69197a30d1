/*
 * Tests how table JSON becomes typed rows, from single fields to whole groups, and what is left in
 * place when a text is bad. A TableSet owns the groups it has read; a packed file is read in
 * pieces while it inflates, and as one whole text where that does not work out. The tests run both
 * ways on the same text and compare the rows or the error message. CheckTable, which lists the
 * problems of a text, and the parsers for formats inside text fields come last.
 */
#include <gmock/gmock.h>

#include "data/tables/groups/item_table.h"
#include "data/tables/groups/vars_table.h"
#include "data/tables/table_catalogue.h"
#include "data/tables/table_reader.h"
#include "data/tables/table_set.h"
#include "data/tables/table_text.h"
#include "support/compression.h"
#include "support/crypto.h"

namespace farland {
namespace {

using namespace TBL;
using testing::ElementsAre;

class TableReaderTest : public testing::Test {
 protected:
  const FLM_Item::RootObject& Items() const { return _Tables.Get<FLM_Item::RootObject>(); }
  const FLM_Item::Item& ReadItem(std::string_view members) {
    // The three braces on each side are an escaped brace next to fmt's placeholder, so the members
    // end up inside one row object. The load replaces the group, which makes this row the only
    // one.
    _Tables.Load("FLM_Item", fmt::format(R"({{"Item": [{{{}}}]}})", members));
    return *Items().Item.At(0);
  }

  TableSet _Tables;
};

TEST_F(TableReaderTest, ReadsFieldsInAnyOrderAndIgnoresUnknownOnes) {
  // One row mixes the accepted forms: an unknown field with an object in it, a number in quotes,
  // an enum by name and another by number, and 3.0 for a whole number.
  const FLM_Item::Item& item = ReadItem(R"("UseRunQuestIndex": [3, 4], "Novelty": {"a": 1}, "ProductionLink": -1,
      "Index": 4000000000, "UseLevel": "12", "ItemType": "ItemType_Potion", "EnchantItemType": 13, "Des": "물약", "Grade": 3.0)");
  EXPECT_THAT(item.UseRunQuestIndex, ElementsAre(3, 4));
  EXPECT_EQ(item.ProductionLink, -1);
  EXPECT_EQ(item.UseLevel, 12);
  EXPECT_EQ(item.ItemType, ItemType_Potion);
  EXPECT_EQ(item.EnchantItemType, ItemType_Weapon);
  EXPECT_EQ(item.Des, "물약");
  EXPECT_EQ(item.Grade, 3);
  EXPECT_EQ(Items().Item.Find(4000000000).Get(), &item);
  // As an int32_t the index turns into -294967296, which must not be taken for the unsigned key
  // with the same bits.
  EXPECT_FALSE(Items().Item.Find(static_cast<int32_t>(4000000000u)));
}

TEST_F(TableReaderTest, OnlyOneAndTrueReadAsTrue) {
  for (const char* value : {"1", R"("1")", "true", R"("tRuE")"}) {
    EXPECT_TRUE(ReadItem(fmt::format(R"("IsSell": {})", value)).IsSell) << value;
  }
  for (const char* value : {"0", "2", "false", R"("")", R"("yes")"}) {
    EXPECT_FALSE(ReadItem(fmt::format(R"("IsSell": {})", value)).IsSell) << value;
  }
  // IsSell accepts a quoted "1", but this field of FLM_Vars does not.
  EXPECT_THROW(_Tables.Load("FLM_Vars", R"({"WorldMap_DropRateView": "1"})"), TableError);
}

TEST_F(TableReaderTest, ABadTextChangesNothing) {
  const FLM_Item::Item& kept = ReadItem(R"("Index": 7)");
  // Faults of the JSON and of its values are treated alike. 256 and -1 are outside their fields'
  // ranges, and 18446744073709551616 is 2^64, one more than 64 bits hold. The [1,] stands in a
  // field that no row has, so even skipped values must be valid JSON.
  for (const char* json :
       {"", "[]", R"({"Item": [{"Index": 1})", R"({"Item": {}})", R"({"Item": [1]})", R"({"Item": [{"IsSell": null}]})",
        R"({"Item": [{"UseLevel": 256}]})", R"({"Item": [{"Index": -1}]})", R"({"Item": [{"Index": 1.5}]})",
        R"({"Item": [{"ItemType": "Sword"}]})", R"({"Item": [{"DropInfoEtc": "a"}]})",
        R"({"Item": [{"Index": 1}, {"Index": 1}]})", R"({"Item": [{"IsSell": 18446744073709551616}]})",
        R"({"Item": [{"Novelty": [1,]}]})", R"({"Item": []} [])"}) {
    EXPECT_THROW(_Tables.Load("FLM_Item", json), TableError) << json;
    // Comparing addresses shows that the old group itself is still there, not an equal one read
    // again.
    EXPECT_EQ(Items().Item.Find(7).Get(), &kept) << json;
  }
}

// However deep a value that no field takes is nested, it is read past or refused, and never takes the whole stack.
TEST_F(TableReaderTest, AValueNestedPastTheParsersDepthIsRefused) {
  // For a depth of 2 the unknown field's value is [[]].
  const auto nested = [](size_t depth) {
    return fmt::format(R"({{"Item": [{{"Index": 3, "Novelty": {}{}}}]}})", std::string(depth, '['),
                       std::string(depth, ']'));
  };
  _Tables.Load("FLM_Item", nested(100));
  EXPECT_TRUE(Items().Item.Find(3));
  for (const size_t depth : {size_t{1024}, size_t{200000}}) {
    EXPECT_THAT([&] { _Tables.Load("FLM_Item", nested(depth)); },
                testing::ThrowsMessage<TableError>(testing::StartsWith("not JSON")))
        << depth;
    // CheckTable must stop at the same depth and report that alone.
    const std::vector<TableProblem> problems = CheckTable("FLM_Item", nested(depth));
    ASSERT_EQ(problems.size(), 1) << depth;
    EXPECT_THAT(problems[0].ToString(), testing::StartsWith("not JSON")) << depth;
  }
}

TEST_F(TableReaderTest, AFirstLoadWithADuplicateKeepsWhatWasIndexedBeforeIt) {
  // With no earlier group to keep, the half-indexed one stays. AutoUseBox was indexed before the
  // fault, ItemData up to its second 1, and Item not at all: its row can be counted but not found
  // by key.
  EXPECT_THROW(_Tables.Load("FLM_Item", R"({"Item": [{"Index": 5}], "AutoUseBox": [{"ItemIndex": 9}],
      "ItemData": [{"Index": 1}, {"Index": 1}, {"Index": 2}]})"),
               TableError);
  EXPECT_TRUE(Items().AutoUseBox.Find(9));
  EXPECT_TRUE(Items().ItemData.Find(1));
  EXPECT_FALSE(Items().ItemData.Find(2));
  EXPECT_FALSE(Items().Item.Find(5));
  EXPECT_EQ(Items().Item.size(), 1);
}

TEST_F(TableReaderTest, RowsOutliveAReload) {
  // The text is long so that it has memory of its own. If the reload freed the old row, a short
  // text inside it might still look intact.
  const FLM_Item::Item& old = ReadItem(R"("Index": 1, "Des": "a text too long to be stored inline")");
  ReadItem(R"("Index": 2)");
  EXPECT_FALSE(Items().Item.Find(1));
  EXPECT_EQ(old.Des, "a text too long to be stored inline");
}

TEST_F(TableReaderTest, FilesOfOneBatchReadAsTheyDoApartAfterALongerOrADamagedOne) {
  // The batch stays open to the end of the test. If anything of the long file or the damaged ones
  // were carried over, the short files read after them would show it.
  const TableSet::Batch batch(_Tables);
  std::string rows;
  for (int index = 1; index <= 300; ++index) rows += fmt::format(R"({{"Index": {}, "Des": "text {}"}},)", index, index);
  // Each generated row ends with a comma, so a last row with index 0 closes the list and brings it
  // to 301.
  _Tables.LoadFile("FLM_Item", TableAbstract::Compress(R"({"Item": [)" + rows + R"({"Index": 0}]})"));
  EXPECT_EQ(Items().Item.size(), 301);
  EXPECT_THROW(_Tables.LoadFile("FLM_Item", "damaged"), TableError);
  EXPECT_THROW(_Tables.LoadFile("FLM_Item", TableAbstract::Compress(R"({"Item": [{"Index": 7})")), TableError);
  _Tables.LoadFile("FLM_Item", TableAbstract::Compress(R"({"Item": [{"Index": 7, "Des": "short"}]})"));
  _Tables.LoadFile("FLM_Vars", TableAbstract::Compress(R"({"Dmg_Min": 3})"));
  ASSERT_EQ(Items().Item.size(), 1);
  EXPECT_EQ(Items().Item.Find(7)->Des, "short");
  EXPECT_EQ(_Tables.Vars()->Dmg_Min, 3);
}

// What a load of the item group leaves: its rows' keys and texts, or the message that it failed with.
template <class Load>
std::string ItemsAfter(Load&& load) {
  try {
    const TableAbstract* read = load();
    // A null group means that the reader declined the text without an error, which has to be told
    // apart from a group with no rows, whose result is an empty string.
    if (!read) return "nothing";
    const auto& root = static_cast<const FLM_Item::RootObject&>(*read);
    std::string rows;
    for (const FLM_Item::Item& item : root.Item) rows += fmt::format("{} '{}' ", item.Index, item.Des);
    for (const FLM_Item::AutoUseBox& box : root.AutoUseBox) rows += fmt::format("box {} ", box.ItemIndex);
    return rows;
  } catch (const TableError& error) {
    // Returning the message makes two failures comparable, so that both ways of reading must also
    // fail for the same reason.
    return error.what();
  }
}

const GroupSchema& ItemGroup() { return GroupSchemas()[FLM_Item::RootObject::Slot()]; }

std::string ItemsReadWhole(std::string_view json) {
  // Kept outside the lambda so that the group lives until ItemsAfter has gone through its rows,
  // since the lambda returns a bare pointer.
  std::unique_ptr<TableAbstract> read;
  return ItemsAfter([&] { return (read = TableReader().ReadGroup(ItemGroup(), json)).get(); });
}

std::string ItemsReadInPieces(std::string_view json, size_t piece) {
  const std::string packed = Compress(json);
  InflateStream stream(packed);
  HeapBytes block;
  std::unique_ptr<TableAbstract> read;
  return ItemsAfter([&] { return (read = TableReader().ReadGroupInPieces(ItemGroup(), stream, block, piece)).get(); });
}

// A brace in a text, white space anywhere, a row longer than a piece: the rows are those of the whole text.
TEST(TableReaderPiecesTest, ReadsWhatTheWholeTextHolds) {
  // Longer than pieces of 16 and of 100 bytes, so this row has to be gathered from several of
  // them.
  const std::string longText(300, 'x');
  // Texts with brackets and escaped quotes inside them, where a mere count of braces would end a
  // row too early. The fourth has the same list twice, and the fifth has a field out of range and
  // a duplicate, so its error has to agree as well.
  const std::string texts[] = {
      R"({"Item": [{"Index": 1, "Des": "a},{\"b\"}], {"}, {"Index": 2, "Des": "}]"}], "AutoUseBox": [{"ItemIndex": 9}]})",
      "\n{ \"Item\" :\n [\n {\"Index\":1}\n ,\n\t{\"Index\" : 2 } ] ,\"ItemData\":[ ] }\r\n",
      R"({"Novelty": [{"a": "}]"}, {}], "Item": [{"Index": 3, "Des": ")" + longText + R"("}, {"Index": 4}]})",
      R"({"Item": [{"Index": 1}], "AutoUseBox": [], "Item": [{"Index": 2, "Des": "\u00e9\"},"}]})",
      R"({"Item": [{"Index": 1, "UseLevel": 256}, {"Index": 1}]})",
      "{}",
  };
  for (const std::string& text : texts) {
    for (const size_t piece : {size_t{16}, size_t{100}, TableReader::kPieceSize}) {
      EXPECT_EQ(ItemsReadInPieces(text, piece), ItemsReadWhole(text)) << text << " in pieces of " << piece;
    }
  }
}

// A text that cannot be read in pieces, most often one with a fault, is read whole, which tells what is wrong.
TEST(TableReaderPiecesTest, AFileThatCannotBeReadInPiecesLoadsAsItsWholeText) {
  // True marks a text that must be declined whatever the size of the pieces. With false it may be
  // declined or read, depending on where the pieces end.
  const std::pair<const char*, bool> files[] = {
      {R"({"Item": [{"UseLevel": 256}, {"Index": 1 "IsSell": true}]})", true},
      {R"({"Item": [{"Index": 1}])", true},
      {R"({"Item": [{"Index": 1},]})", true},
      {R"({"Item": [{"Index": 1}],})", true},
      {R"({"Item": [{"Index": 1}]} [])", true},
      {R"({"Item": {"Index": 1}})", true},
      {R"({"It\u0065m": [{"Index": 1}]})", true},
      {"[]", true},
      // A list's name is a text of the JSON like any other, though no group has the list.
      {"{\"Item\": [{\"Index\": 1}], \"No\x01vel\": []}", true},
      {"{\"Item\": [{\"Index\": 1}], \"No\xFFvel\": []}", true},
      // A piece may end within an object that a row holds, and the text is then read whole.
      {R"({"Item": [{"Index": 1, "Novelty": [{"a": 1}, {"b": 2}]}, {"Index": 2}]})", false},
      {R"({"Item": [{"Index": 1, "Novelty": [[{"a": 1}], [{"b": {}}]]}, {"Index": 2, "Novelty": [{}]}]})", false},
  };
  for (const auto& [json, declined] : files) {
    // Trying each size from 16 to 79 moves the ends of the pieces through the text, so that they
    // fall inside names, values and brackets.
    for (size_t piece = 16; piece < 80; ++piece) {
      const std::string read = ItemsReadInPieces(json, piece);
      // A text that may be read either way is compared only if it was read, since being declined
      // is no error there.
      if (declined || read != "nothing") EXPECT_EQ(read, declined ? "nothing" : ItemsReadWhole(json)) << json << piece;
    }
    TableSet tables;
    // LoadFile has the whole text to fall back on, so it must end with the same rows or the same
    // message even where reading in pieces declined.
    EXPECT_EQ(ItemsAfter([&] {
                tables.LoadFile("FLM_Item", TableAbstract::Compress(json));
                return &tables.Get<FLM_Item::RootObject>();
              }),
              ItemsReadWhole(json))
        << json;
  }
  // A stream cut short after the whole text.
  std::string packed = Compress(R"({"Item": [{"Index": 1}]})");
  // The missing bytes come after the compressed text, so every row can still be inflated. The end
  // of the stream has to be checked before the rows are accepted.
  packed.resize(packed.size() - 2);
  InflateStream stream(packed);
  HeapBytes block;
  EXPECT_FALSE(TableReader().ReadGroupInPieces(ItemGroup(), stream, block, 16));
  TableSet tables;
  EXPECT_THROW(tables.LoadFile("FLM_Item", ToBase64(packed)), TableError);
}

TEST(TableCatalogueTest, NamesEveryProblemWithItsRow) {
  std::vector<std::string> problems;
  for (const TableProblem& problem : CheckTable("FLM_Item", R"({"Itme": [],
      "Item": [{"Index": 1, "Wieght": 2}, {"Index": 1, "IsSell": "1", "Item\u0054ype" :  999}]})")) {
    problems.push_back(problem.ToString());
  }
  EXPECT_THAT(problems,
              ElementsAre("Itme: unknown list", R"(Item[0]: unknown field "Wieght")",
                          R"(Item[1]: IsSell must be true or false, not "1")",
                          "Item[1]: ItemType must be a member of its enum, not 999", "Item[1]: duplicate Index 1"));
  EXPECT_EQ(CheckTable("FLM_Resource", R"({"Sound": [{"SoundFile": "a"}]})").at(0).message, "Key is missing");
}

// The text is read only as far as the rows need, yet a fault of the JSON anywhere outweighs the problems before it.
TEST(TableCatalogueTest, AFaultOfTheJsonIsTheOnlyProblem) {
  // The first row has an unknown field and a value out of range, and both come before the missing
  // comma in the second row. Only the comma may be reported.
  constexpr std::string_view kText = R"({"Item": [{"Wieght": 2, "UseLevel": 256}, {"Index": 1 "IsSell": true}]})";
  const std::vector<TableProblem> problems = CheckTable("FLM_Item", kText);
  ASSERT_EQ(problems.size(), 1);
  EXPECT_THAT(problems[0].ToString(), testing::StartsWith("not JSON"));
  TableSet tables;
  EXPECT_THAT([&] { tables.Load("FLM_Item", kText); },
              testing::ThrowsMessage<TableError>(testing::StartsWith("not JSON")));
}

TEST(TableTextTest, ParsesTheFormatsWithinTextFields) {
  const std::vector<std::string> costs = {"0:0:0", "5:1:9000000000", "5:1", "x:0:1"};
  // Entries that do not count are dropped without an error: one with index 0, one with two parts
  // and one that is not a number. The amount of 9000000000 needs more than 32 bits.
  EXPECT_THAT(ParseItemEntries(costs), ElementsAre(ItemEntry{5, 1, 9000000000}));
  EXPECT_EQ(ParseTablePosition("1.5:0:-2"), glm::vec3(1.5f, 0, -2));
  EXPECT_EQ(ParseTablePosition("(1.5, 0, -2)"), glm::vec3(1.5f, 0, -2));
  // Parsers of floats commonly accept "nan", so it has to be refused explicitly.
  EXPECT_FALSE(ParseTablePosition("1:nan:2"));
  EXPECT_EQ(ParseOpenWindow("Mon:10:Tue:22"), (OpenWindow{DayType::Mon, 10, DayType::Tue, 22}));
  EXPECT_FALSE(ParseOpenWindow("Max:10:Tue:22"));
}

}  // namespace
}  // namespace farland
