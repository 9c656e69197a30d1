/*
 * Lists the table files by name and checks their JSON, keeping none of the data it reads. The
 * names are built once, in the order of the group schemas, so a name's position is also the index
 * of its schema. A check gathers what the reader reports in one list and turns table errors into
 * entries of it.
 */
#include "data/tables/table_catalogue.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_reader.h"
#include "data/tables/table_schema.h"

namespace farland {

const std::vector<std::string_view>& TableFileNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> result;
    for (const TBL::GroupSchema& group : TBL::GroupSchemas()) result.push_back(group.fileName);
    return result;
  }();
  return names;
}

// The constants are not a group, so their name throws here; CheckTable tests for it first.
size_t TBL::GroupSlot(std::string_view fileName) {
  const std::vector<std::string_view>& names = TableFileNames();
  const auto found = std::ranges::find(names, fileName);
  if (found == names.end()) throw TableError(fmt::format("no table is called \"{}\"", fileName));
  return found - names.begin();
}

std::string TableProblem::ToString() const {
  if (list.empty()) return message;
  return row ? fmt::format("{}[{}]: {}", list, *row, message) : fmt::format("{}: {}", list, message);
}

std::vector<TableProblem> CheckTable(std::string_view fileName, std::string_view json) {
  std::vector<TableProblem> problems;
  try {
    TBL::TableReader reader(&problems);
    if (fileName == kVarsFileName) {
      TBL::FLM_Vars vars;
      reader.ReadVars(json, vars);
    } else {
      const TBL::GroupSchema& group = TBL::GroupSchemas()[TBL::GroupSlot(fileName)];
      reader.BuildIndexes(group, *reader.ReadGroup(group, json));
    }
  } catch (const TBL::NotJsonError& error) {
    // Assigning drops whatever was gathered before, whereas a TableError is added after it.
    problems = {{.message = error.what()}};
  } catch (const TableError& error) {
    problems.push_back({.message = error.what()});
  }
  return problems;
}

}  // namespace farland
