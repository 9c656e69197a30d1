#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/dormant/quor/protocol.h"

// Developer operations on table projects: a table's SQL file with one language file per language beside it.
//
// A language file is UTF-8 text. A line "[Section]" makes "<base name>_Section" the current table; any other line
// such as `Name[0] = "text"` adds a text to the column before its "[", the text being everything from the first
// double quote on with the double quotes removed. A text's row is its position in its column.
namespace farland::TBL {

class Utils {
 public:
  struct PrjItem {
    int32_t idx = -2;
    std::string TblName;
    std::vector<std::string> LangList;

    // The SQL file, then each language file, then "" for ever.
    std::string getNext();
  };

  // The texts of one column of one language table.
  struct LangData {
    std::string TableName;
    std::string Column;
    int32_t index = 0;  // the next text that ConvertLanguage hands out
    std::vector<std::string> CtxList;
  };

  class LangDataList {
   public:
    // The first entry of the table and column; a new empty one when there is none.
    LangData& getTable(const std::string& name, const std::string& col);
    std::vector<LangData>& getList() { return dataList; }
    const std::vector<LangData>& getList() const { return dataList; }
    const std::vector<std::string>& getTableList() const { return tableList; }

   private:
    std::vector<LangData> dataList;
    std::vector<std::string> tableList;
  };

  // `items` is a comma-separated list of table names; a name without an SQL file in `dir` is left out.
  static std::vector<PrjItem> getPrjItemList(const std::filesystem::path& dir, std::string_view items);
  static std::string getSQLFromFile(const std::filesystem::path& path);
  // None for an empty path. Throws std::runtime_error for a line it cannot read.
  static std::optional<LangDataList> getLangFile(const std::filesystem::path& path);
  // A script that creates the language tables of the file's language and fills them; "" when the file cannot be
  // read. Every value from the file is quoted for the script, so no text can change what it does.
  static std::string getSQLFromLangFile(const std::filesystem::path& path);
  // Gives each text field "m_<Column>" of the record the next text of its column in the table
  // "<table>_<record's repository>". Throws std::invalid_argument when such a field holds no text.
  static void ConvertLanguage(std::string_view table, Quor::Protocol& protocol, LangDataList* langData);
};

}  // namespace farland::TBL
