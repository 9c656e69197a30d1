/*
 * Merges the JSON files of each table into one compressed table, and sends text files into the
 * locale table. MergeTables sorts the sources by table, and MergeTable passes each group through a
 * TableMerger unless the cache has the result. Each file is checked alone and the merged table
 * once more; the origins kept beside the rows let a problem in the whole be blamed on a row of one
 * file.
 */
#include "content/packer/steps.h"
#include "data/tables/table_abstract.h"
#include "data/tables/table_catalogue.h"
#include "support/json.h"

namespace farland {
namespace {

// Put before a folder's name to get its table: `tables/Foo/x.json` belongs to `FLM_Foo`.
constexpr std::string_view kTablePrefix = "FLM_";

// The parser would let the later of two equal keys win in silence.
std::optional<Json> ParseSource(PackContext& context, const std::string& file, const std::string& text) {
  std::vector<std::unordered_set<std::string>> keys;
  // The stack has one set of keys for each open object, so the same key may appear in sibling or
  // nested objects. Returning true keeps the value, and parsing goes on to find further
  // duplicates.
  const auto watch = [&](int, Json::parse_event_t event, Json& value) {
    if (event == Json::parse_event_t::object_start) keys.emplace_back();
    if (event == Json::parse_event_t::object_end) keys.pop_back();
    if (event == Json::parse_event_t::key && !keys.back().insert(value.get<std::string>()).second) {
      context.Refuse(file, "duplicate key {}", value.dump());
    }
    return true;
  };
  try {
    // The last two arguments make errors throw and let the sources contain comments.
    Json json = Json::parse(text, watch, true, true);
    if (json.is_object()) return json;
    context.Refuse(file, "not a JSON object");
  } catch (const Json::exception& error) {
    context.Refuse(file, "{}", error.what());
  }
  return std::nullopt;
}

// Joins the per-feature files of one table, and remembers where each row came from.
class TableMerger {
 public:
  TableMerger(PackContext& context, std::string_view table) : _Context(context), _Table(table) {}

  void Add(const std::string& file, const std::string& text) {
    std::optional<Json> source = ParseSource(_Context, file, text);
    if (!source) return;
    if (file.starts_with("texts/")) return _AddTexts(file, *source);
    // Alone first, so that a problem that belongs to no row still names its file.
    for (const TableProblem& problem : CheckTable(_Table, WriteJson(*source))) {
      // Problems with a row are left to Finish, which would otherwise report them a second time.
      if (!problem.row) _Context.Refuse(file, "{}", problem.ToString());
    }
    for (const auto& member : source->items()) {
      // This table maps names straight to values, while the others hold lists of rows.
      if (_Table == kVarsFileName) {
        if (_Claim(file, member.key(), member.value())) _Merged[member.key()] = member.value();
        continue;
      }
      size_t position = 0;
      for (Json& row : member.value()) _AddRow(member.key(), std::move(row), {file, position++});
    }
  }

  std::string Finish() {
    const std::string json = WriteJson(_Merged);
    // Row numbers here count through the merged list. If the first file brings 3 rows and the
    // second 2, merged row 4 has the origin {second file, 1}, and that is what gets reported.
    for (TableProblem problem : CheckTable(_Table, json)) {
      if (!problem.row) continue;
      const Origin& origin = _Origins.at(problem.list).at(*problem.row);
      problem.row = origin.row;
      _Context.Refuse(origin.file, "{}", problem.ToString());
    }
    return TBL::TableAbstract::Compress(json);
  }

 private:
  struct Origin {
    std::string file;
    size_t row;
  };
  struct Claim {
    std::string file;
    Json value;
  };

  // Both lists must grow together, because Finish uses a row's index in one to look it up in the
  // other.
  void _AddRow(const std::string& list, Json row, Origin origin) {
    _Merged[list].push_back(std::move(row));
    _Origins[list].push_back(std::move(origin));
  }

  void _AddTexts(const std::string& file, const Json& texts) {
    size_t position = 0;
    for (const auto& text : texts.items()) {
      if (_Claim(file, text.key(), text.value())) {
        _AddRow("Locale", {{"KeyId", text.key()}, {"Value", text.value()}}, {file, position});
      }
      // Counts texts that were skipped as well, so the position stays that within the file.
      ++position;
    }
  }

  // Two features may both state a text or a constant that they need, as long as they agree.
  bool _Claim(const std::string& file, const std::string& key, const Json& value) {
    // The first file to state a key keeps it. A later one with an equal value returns false and
    // adds nothing; a different value is refused.
    const auto [claim, isNew] = _Claims.try_emplace(key, Claim{file, value});
    if (claim->second.value != value) _Context.Refuse(file, "duplicate key \"{}\", see {}", key, claim->second.file);
    return isNew;
  }

  PackContext& _Context;
  std::string _Table;
  Json _Merged = Json::object();
  std::map<std::string, std::vector<Origin>> _Origins;
  std::unordered_map<std::string, Claim> _Claims;
};

void MergeTable(PackContext& context, Package& package, const std::string& table, const FileSet& sources) {
  const std::string name = table == kLocaleFileName ? fmt::format("{}_{}", table, kDefaultLocale) : table;
  // Holds all that the merger reads, so a changed, renamed or added file leads to a new cache
  // entry.
  std::string input = name;
  for (const auto& [file, text] : sources) input += file + text;
  package.Tables.merge(context.Cached(input, [&] {
    TableMerger merger(context, table);
    for (const auto& [file, text] : sources) merger.Add(file, text);
    return FileSet{{name, merger.Finish()}};
  }));
}

}  // namespace

void MergeTables(PackContext& context, Package& package) {
  std::map<std::string, FileSet> sources{{std::string(kVarsFileName), {}}};
  // Naming the key is enough to create an empty group, so a table without sources is still made
  // and its folder name is known below.
  for (const std::string_view table : TableFileNames()) sources[std::string(table)];
  for (auto& [path, text] : context.Read("texts")) sources[std::string(kLocaleFileName)]["texts/" + path] = text;

  for (auto& [path, text] : context.Read("tables")) {
    const std::string file = "tables/" + path;
    const size_t slash = path.find('/');
    if (slash == path.npos) {
      // A file outside the groups is a story, which the game reads as plain text.
      context.Add(package.Tables, std::filesystem::path(path).stem(), std::move(text), file);
    } else if (const auto group = sources.find(std::string(kTablePrefix) + path.substr(0, slash));
               group != sources.end()) {
      group->second[file] = std::move(text);
    } else {
      context.Refuse(file, "there is no table group \"{}\"", path.substr(0, slash));
    }
  }

  for (const auto& [table, files] : sources) MergeTable(context, package, table, files);
  for (const auto& [name, bytes] : package.Tables) package.BuiltIn["Table/" + name + ".bytes"] = bytes;
}

}  // namespace farland
