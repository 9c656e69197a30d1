#include "tools/files/table_import.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "support/strings.h"

namespace farland::TBL {
namespace {

namespace fs = std::filesystem;

// A name as an identifier of the script.
std::string Identifier(std::string_view name) { return "\"" + Replace(name, "\"", "\"\"") + "\""; }

// A value as a text literal of the script.
std::string Literal(std::string_view text) { return "'" + Replace(text, "'", "''") + "'"; }

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

std::string Utils::PrjItem::getNext() {
  if (idx < 0) {
    idx = 0;
    return TblName;
  }
  if (idx < static_cast<int32_t>(LangList.size())) return LangList[idx++];
  return "";
}

Utils::LangData& Utils::LangDataList::getTable(const std::string& name, const std::string& col) {
  const auto found = std::find_if(dataList.begin(), dataList.end(),
                                  [&](const LangData& data) { return data.TableName == name && data.Column == col; });
  if (found != dataList.end()) return *found;
  if (std::find(tableList.begin(), tableList.end(), name) == tableList.end()) tableList.push_back(name);
  return dataList.emplace_back(LangData{name, col, 0, {}});
}

std::vector<Utils::PrjItem> Utils::getPrjItemList(const fs::path& dir, std::string_view items) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());

  std::vector<PrjItem> projects;
  for (const std::string& name : Split(items, ',')) {
    PrjItem item;
    for (const fs::path& file : files) {
      if (!file.filename().string().starts_with(name + ".")) continue;
      const std::string extension = ToLower(file.extension().string());
      if (extension == ".sql") {
        item.TblName = file.string();
      } else if (extension != ".tbl") {
        item.LangList.push_back(file.string());
      }
    }
    if (!item.TblName.empty()) projects.push_back(std::move(item));
  }
  return projects;
}

std::string Utils::getSQLFromFile(const fs::path& path) { return ReadAll(path); }

std::optional<Utils::LangDataList> Utils::getLangFile(const fs::path& path) {
  if (path.empty()) return std::nullopt;
  const std::string baseName = path.stem().string();
  std::istringstream in(ReadAll(path));
  LangDataList list;
  std::string table;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (line.ends_with('\r')) line.pop_back();
    if (line.empty()) continue;
    const auto failure = [&](std::string_view what) {
      return std::runtime_error(path.filename().string() + ":" + std::to_string(lineNumber) + ": " + std::string(what));
    };
    if (line.starts_with('[')) {
      const std::size_t close = line.find(']');
      if (close == std::string::npos) throw failure("a section without \"]\"");
      table = baseName + "_" + line.substr(1, close - 1);
      continue;
    }
    const std::size_t open = line.find('[');
    const std::size_t quote = line.find('"');
    if (open == std::string::npos) throw failure("a text line without \"[\"");
    if (quote == std::string::npos) throw failure("a text line without a quoted text");
    // Quotes are doubled only where the text goes into a script, so every other reader gets the text as written.
    list.getTable(table, line.substr(0, open)).CtxList.push_back(Replace(line.substr(quote), "\"", ""));
  }
  return list;
}

std::string Utils::getSQLFromLangFile(const fs::path& path) {
  try {
    const std::string language = path.extension().string();
    if (language.size() < 2) throw std::runtime_error("The file " + path.string() + " names no language.");
    const std::string lang = Literal(language.substr(1));
    const std::optional<LangDataList> list = getLangFile(path);
    if (!list) return "";

    std::string script;
    const auto line = [&](const std::string& text) { script += text + "\n"; };
    for (const std::string& table : list->getTableList()) {
      line("DROP INDEX IF EXISTS " + Identifier(table + "_idx") + ";");
      line("CREATE TABLE IF NOT EXISTS " + Identifier(table) +
           " (idx bigint NOT NULL, lang nvarchar(16) NOT NULL, colname nvarchar(24) NOT NULL, "
           "ctx nvarchar(1024) NOT NULL);");
      line("");
    }
    for (const LangData& data : list->getList()) {
      const std::string table = Identifier(data.TableName);
      const std::string column = Literal(data.Column);
      line("DELETE FROM " + table + " WHERE lang = " + lang + " AND colname = " + column + ";");
      for (std::size_t row = 0; row < data.CtxList.size(); ++row) {
        line("INSERT INTO " + table + " (idx, lang, colname, ctx) VALUES (" + std::to_string(row) + ", " + lang + ", " +
             column + ", " + Literal(data.CtxList[row]) + ");");
      }
      line("");
    }
    for (const std::string& table : list->getTableList()) {
      const std::size_t cut = table.find("_LANG");
      if (cut == std::string::npos) throw std::runtime_error("The table " + table + " is no language table.");
      const std::string base = table.substr(0, cut);
      line("CREATE INDEX " + Identifier(table + "_idx") + " ON " + Identifier(table) + " (idx, lang);");
      line("CREATE INDEX IF NOT EXISTS " + Identifier(base + "_idx") + " ON " + Identifier(base) + " (idx);");
    }
    return script;
  } catch (const std::exception& error) {
    std::cout << error.what() << std::endl;
    return "";
  }
}

void Utils::ConvertLanguage(std::string_view table, Quor::Protocol& protocol, LangDataList* langData) {
  if (!langData) return;
  const std::string languageTable = std::string(table) + "_" + std::string(protocol.repository_id());
  protocol.VisitFields([&](std::string_view name, const std::any& field) {
    if (!name.starts_with("m_")) return;
    const std::string_view column = name.substr(2);
    for (LangData& data : langData->getList()) {
      if (data.TableName != languageTable || data.Column != column) continue;
      if (data.index >= static_cast<int32_t>(data.CtxList.size())) continue;
      std::string* const* text = std::any_cast<std::string*>(&field);
      if (!text) throw std::invalid_argument("The field " + std::string(name) + " holds no text.");
      **text = data.CtxList[data.index++];
    }
  });
}

}  // namespace farland::TBL
