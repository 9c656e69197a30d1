#include "data/tables/table_set.h"

#include <fmt/format.h>

#include <utility>

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_catalogue.h"
#include "data/tables/table_reader.h"
#include "data/tables/table_schema.h"
#include "engine/scene/engine.h"
#include "support/files.h"

namespace farland {

const TBL::TableAbstract& TBL::CurrentRoot(size_t slot) { return TableSet::Current().RootAt(slot); }

TableSet::TableSet() : _IsLoaded(TBL::GroupSchemas().size()) {
  for (const TBL::GroupSchema& group : TBL::GroupSchemas()) _Roots.push_back(group.createRoot());
}

TableSet::~TableSet() = default;

TableSet& TableSet::Current() { return EngineLocal<TableSet>(); }

void TableSet::Load(std::string_view fileName, std::string_view json, bool padded) {
  if (fileName != kVarsFileName) return LoadGroup(TBL::GroupSlot(fileName), json, padded);
  auto vars = std::make_unique<TBL::FLM_Vars>();
  TBL::TableReader().ReadVars(json, *vars, padded);
  _Vars.push_back(std::move(vars));
}

void TableSet::LoadFolder(const std::filesystem::path& folder, std::string_view locale) {
  std::vector<std::string_view> names = TableFileNames();
  names.push_back(kVarsFileName);
  for (const std::string_view name : names) {
    const std::filesystem::path path =
        folder / (name == kLocaleFileName ? fmt::format("{}_{}.bytes", name, locale) : fmt::format("{}.bytes", name));
    const std::optional<std::string> file = ReadFile(path);
    if (!file) throw TableError(fmt::format("Cannot Load Table => {}", path.string()));
    try {
      Load(name, TBL::TableAbstract::Inflate(*file));
    } catch (const TableError& error) {
      throw TableError(fmt::format("{}: {}", path.string(), error.what()));
    }
  }
}

void TableSet::LoadGroup(size_t slot, std::string_view json, bool padded) {
  const TBL::GroupSchema& group = TBL::GroupSchemas()[slot];
  TBL::TableReader reader;
  std::unique_ptr<TBL::TableAbstract> root = reader.ReadGroup(group, json, padded);
  try {
    reader.BuildIndexes(group, *root);
  } catch (const TableError&) {
    if (!_IsLoaded[slot]) Publish(slot, std::move(root));  // Half an index serves better than no table.
    throw;
  }
  Publish(slot, std::move(root));
}

void TableSet::Publish(size_t slot, std::unique_ptr<TBL::TableAbstract> root) {
  _ReplacedRoots.push_back(std::exchange(_Roots[slot], std::move(root)));
  _IsLoaded[slot] = true;
}

}  // namespace farland
