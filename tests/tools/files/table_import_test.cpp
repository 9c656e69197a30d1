/*
 * Takes language files through the whole import: text is written to a temporary folder, parsed
 * into lists or turned into an SQL script, and the script is run in a real SQLite database whose
 * rows are compared with the parsed texts. Further tests cover files that must be refused, the
 * grouping of project files by table name, and the filling of message fields straight from a
 * parsed list.
 */
#include "tools/files/table_import.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "net/dormant/quor/message.h"
#include "tests/harness/paths.h"

namespace farland::TBL {
namespace {

namespace fs = std::filesystem;

// The fields are chosen to tell the rules of ConvertLanguage apart: two texts named m_, a number
// named m_, and a text without the prefix.
struct ItemText : Quor::Message<ItemText> {
  std::string m_Name;
  std::string m_Desc;
  int32_t m_Level = 0;
  std::string Untouched;
  QUOR_MESSAGE("ItemText", "tools_test", 0, m_Name, m_Desc, m_Level, Untouched)
};

// Unlike the helper of the same name in test_files.h, this one creates no folders, so the parent
// must exist.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Runs scripts in an in-memory database and reads rows back.
class Database {
 public:
  Database() { sqlite3_open(":memory:", &_db); }
  ~Database() { sqlite3_close(_db); }

  void Run(const std::string& script) {
    char* error = nullptr;
    const int code = sqlite3_exec(_db, script.c_str(), nullptr, nullptr, &error);
    // The message is copied before sqlite3_free releases it, because the assertion below still
    // prints it.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // A failed ASSERT leaves only Run, not the test that called it, so later checks still run on a
    // half-filled database.
    ASSERT_EQ(code, SQLITE_OK) << message << "\n" << script;
  }

  std::vector<std::string> Column(const std::string& query) {
    std::vector<std::string> values;
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(_db, query.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      // SQLite gives a null pointer for an SQL NULL, which a string cannot be built from, so
      // queries must pick columns without NULLs.
      values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return values;
  }

 private:
  sqlite3* _db = nullptr;
};

// Mixes both kinds of line end, a blank line, a Desc column in each of two sections, an empty
// text, and quotes and SQL inside the texts.
constexpr const char* kItemKor =
    "[Name]\r\n"
    "Name[0] = \"Sword of 'Dawn'\"\r\n"
    "\r\n"
    "Name[1] = \"C:\\\\Path \\\"quoted\\\" ; DROP TABLE Item; --\"\r\n"
    "Desc[0] = \"first\"\n"
    "[Desc]\n"
    "Desc[0] = \"it's a \"\"test\"\"\"\n"
    "Desc[1] = \"\"\n";

TEST(TableImport, WritesAScriptThatStoresEveryTextExactly) {
  TempFolder folder;
  WriteFile(folder / "Item.sql", "CREATE TABLE Item (idx bigint NOT NULL, price int);");
  WriteFile(folder / "Item_LANG.kor", kItemKor);

  const std::optional<Utils::LangDataList> parsed = Utils::getLangFile(folder / "Item_LANG.kor");
  ASSERT_TRUE(parsed);
  // A table is named after the file and the section: "Item_LANG" with "[Name]" gives
  // "Item_LANG_Name".
  EXPECT_EQ(parsed->getTableList(), (std::vector<std::string>{"Item_LANG_Name", "Item_LANG_Desc"}));
  // The entries are Name and Desc of the first section, then Desc of the second, which is why
  // index 2 below is the Desc section.
  ASSERT_EQ(parsed->getList().size(), 3u) << "a column of two sections is two entries";
  // The double quotes inside a text are gone after parsing, while its backslashes stay as written,
  // the doubled pair included.
  EXPECT_EQ(parsed->getList()[0].CtxList,
            (std::vector<std::string>{"Sword of 'Dawn'", "C:\\\\Path \\quoted\\ ; DROP TABLE Item; --"}));
  EXPECT_EQ(parsed->getList()[2].CtxList, (std::vector<std::string>{"it's a test", ""}));

  Database db;
  db.Run(Utils::getSQLFromFile(folder / "Item.sql"));
  const std::string script = Utils::getSQLFromLangFile(folder / "Item_LANG.kor");
  ASSERT_FALSE(script.empty());
  db.Run(script);
  db.Run(script);  // a second run replaces the rows
  // The language comes from the file's extension and colname from the word before the bracket; idx
  // is the number in it.
  EXPECT_EQ(db.Column("SELECT ctx FROM Item_LANG_Name WHERE lang = 'kor' AND colname = 'Name' ORDER BY idx"),
            parsed->getList()[0].CtxList);
  EXPECT_EQ(db.Column("SELECT idx FROM Item_LANG_Name WHERE colname = 'Name' ORDER BY idx"),
            (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(db.Column("SELECT ctx FROM Item_LANG_Desc ORDER BY idx"), parsed->getList()[2].CtxList);
  // Item.sql itself only creates a table, so Item_idx shows that the import adds an index.
  EXPECT_EQ(db.Column("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name"),
            (std::vector<std::string>{"Item_LANG_Desc_idx", "Item_LANG_Name_idx", "Item_idx"}));
  // The DROP TABLE inside Name[1] was stored as text and not run, so the table is still there.
  EXPECT_EQ(db.Column("SELECT name FROM sqlite_master WHERE name = 'Item'"), std::vector<std::string>{"Item"});
}

TEST(TableImport, RefusesFilesItCannotRead) {
  TempFolder folder;
  struct Case {
    const char* name;
    const char* text;
  };
  // In turn: a text before any section, an unclosed section, a column without an index, a text
  // without quotes, a file without a language extension, and a name without "_LANG". Each gives an
  // empty script and no exception.
  for (const Case& test :
       {Case{"Item_LANG.kor", "Name[0] = \"before any section\"\n"}, Case{"Item_LANG.kor", "[Name\n"},
        Case{"Item_LANG.kor", "[Name]\nName = \"x\"\n"}, Case{"Item_LANG.kor", "[Name]\nName[0] = no quotes\n"},
        Case{"Item_LANG", "[Name]\n"}, Case{"Item.kor", "[Name]\nName[0] = \"no language table\"\n"}}) {
    WriteFile(folder / test.name, test.text);
    EXPECT_EQ(Utils::getSQLFromLangFile(folder / test.name), "") << test.name << ": " << test.text;
    fs::remove(folder / test.name);
  }
  EXPECT_EQ(Utils::getSQLFromLangFile(folder / "missing.kor"), "");
  // The parser tells the two failures apart: an empty path gives no list, while a missing file
  // throws. The script function above turns the missing file into "".
  EXPECT_EQ(Utils::getLangFile(""), std::nullopt);
  EXPECT_THROW(Utils::getLangFile(folder / "missing.kor"), std::runtime_error);
}

TEST(TableImport, GathersProjectsWithTheirLanguageFiles) {
  TempFolder folder;
  // Only the names matter, so the files stay empty. Items.sql begins like Item but must not join
  // its project.
  for (const char* name : {"Item.sql", "Item.tbl", "Item.kor", "Item.eng", "Skill.kor", "Items.sql"}) {
    WriteFile(folder / name, "");
  }
  std::vector<Utils::PrjItem> items = Utils::getPrjItemList(folder.Path(), "Item,Skill");
  ASSERT_EQ(items.size(), 1u) << "Skill has no SQL file";
  Utils::PrjItem& item = items[0];
  // The SQL file comes first, then the languages by name, eng before kor although kor was written
  // first. Item.tbl is left out.
  EXPECT_EQ(item.getNext(), (folder / "Item.sql").string());
  EXPECT_EQ(item.getNext(), (folder / "Item.eng").string());
  EXPECT_EQ(item.getNext(), (folder / "Item.kor").string());
  // Past the end getNext keeps answering "", so a caller can loop until it sees that.
  EXPECT_EQ(item.getNext(), "");
  EXPECT_EQ(item.getNext(), "");
}

TEST(TableImport, ConvertLanguageFillsTextFieldsRowByRow) {
  TempFolder folder;
  WriteFile(folder / "Shop.kor",
            "[ItemText]\nName[0] = \"Potion's\"\nName[1] = \"Elixir\"\nDesc[0] = \"Heals\"\nUntouched[0] = \"no\"\n");
  std::optional<Utils::LangDataList> texts = Utils::getLangFile(folder / "Shop.kor");
  ASSERT_TRUE(texts);

  ItemText first, second, third;
  // The three calls share one list, and each takes the next row: first gets Name[0], second gets
  // Name[1], and third finds nothing left. Desc has a single row, so it is already empty for
  // second.
  Utils::ConvertLanguage("Shop", first, &*texts);
  Utils::ConvertLanguage("Shop", second, &*texts);
  Utils::ConvertLanguage("Shop", third, &*texts);
  EXPECT_EQ(first.m_Name, "Potion's") << "the quote is not doubled";
  EXPECT_EQ(first.m_Desc, "Heals");
  EXPECT_EQ(first.Untouched, "") << "only fields named m_ take texts";
  EXPECT_EQ(second.m_Name, "Elixir");
  EXPECT_EQ(second.m_Desc, "");
  EXPECT_EQ(third.m_Name, "");
  // A null list is accepted and does nothing that throws.
  Utils::ConvertLanguage("Shop", third, nullptr);

  // Level matches m_Level, which is a number, and even a text that reads as one is refused.
  WriteFile(folder / "Shop.kor", "[ItemText]\nLevel[0] = \"3\"\n");
  texts = Utils::getLangFile(folder / "Shop.kor");
  EXPECT_THROW(Utils::ConvertLanguage("Shop", first, &*texts), std::invalid_argument);
}

}  // namespace
}  // namespace farland::TBL
