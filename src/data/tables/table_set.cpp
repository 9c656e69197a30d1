/*
 * Turns table files into roots that the rest of the program reads by slot. A file is unwrapped,
 * inflated and parsed into a new root, which is then indexed and only after that swapped in, so a
 * text that fails to parse leaves the old root in place. Replaced roots and constants are kept,
 * since rows are handed out as plain pointers. A Batch lends its parser and text block to the
 * loads made while it lives.
 */
#include "data/tables/table_set.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "data/tables/groups/vars_table.h"
#include "data/tables/table_catalogue.h"
#include "data/tables/table_reader.h"
#include "data/tables/table_schema.h"
#include "engine/scene/engine.h"
#include "support/files.h"

namespace farland {

const TBL::TableAbstract& TBL::CurrentRoot(size_t slot) { return TableSet::Current().RootAt(slot); }

// Each slot gets an empty root at once, so Get and RootAt have something to refer to before any
// load.
TableSet::TableSet() : _IsLoaded(TBL::GroupSchemas().size()) {
  for (const TBL::GroupSchema& group : TBL::GroupSchemas()) _Roots.push_back(group.createRoot());
}

// Defined here because Shared is incomplete in the header, and its unique_ptr needs the full type
// to delete it.
TableSet::~TableSet() = default;

struct TableSet::Shared {
  TBL::ParserMemory parser;
  HeapBytes text;
};

// Batches may nest: LoadFolder opens its own even inside a caller's. Only the one that found no
// shared memory makes it and later frees it, so an inner Batch that ends leaves the outer one's
// memory alone.
TableSet::Batch::Batch(TableSet& set) : _Set(set), _Outermost(!set._Shared) {
  if (_Outermost) _Set._Shared = std::make_unique<Shared>();
}

TableSet::Batch::~Batch() {
  if (_Outermost) _Set._Shared.reset();
}

void TableSet::LoadFile(std::string_view fileName, std::string_view file) {
  const std::string stream = TBL::TableAbstract::Unwrap(file);
  HeapBytes own;
  HeapBytes& text = _Shared ? _Shared->text : own;
  // A group is read as it is inflated, so that its whole text is never held; a text that cannot be read so, most
  // often one with a fault, is read whole, which tells what is wrong with it, as does a name that is no group's.
  if (fileName != kVarsFileName && std::ranges::count(TableFileNames(), fileName) != 0) {
    const size_t slot = TBL::GroupSlot(fileName);
    InflateStream pieces(stream, Compression::Zlib, TBL::TableAbstract::kMaxJsonSize);
    TBL::TableReader reader = Reader();
    if (std::unique_ptr<TBL::TableAbstract> root = reader.ReadGroupInPieces(TBL::GroupSchemas()[slot], pieces, text)) {
      return IndexAndPublish(slot, reader, std::move(root));
    }
  }
  // Inflation starts again from `stream`, as the attempt above may have stopped midway. The block
  // that held the pieces now takes the whole text.
  TBL::TableAbstract::InflateUnwrapped(stream, text);
  Load(fileName, text.View(), true);
}

TableSet& TableSet::Current() { return EngineLocal<TableSet>(); }

void TableSet::Load(std::string_view fileName, std::string_view json, bool padded) {
  if (fileName != kVarsFileName) return LoadGroup(TBL::GroupSlot(fileName), json, padded);
  auto vars = std::make_unique<TBL::FLM_Vars>();
  Reader().ReadVars(json, *vars, padded);
  _Vars.push_back(std::move(vars));
}

// With a Batch open, the reader points into its parser and so must not outlive it.
TBL::TableReader TableSet::Reader() { return _Shared ? TBL::TableReader(_Shared->parser) : TBL::TableReader(); }

void TableSet::LoadFolder(const std::filesystem::path& folder, std::string_view locale) {
  const Batch batch(*this);
  std::vector<std::string_view> names = TableFileNames();
  names.push_back(kVarsFileName);
  for (const std::string_view name : names) {
    const std::filesystem::path path =
        folder / (name == kLocaleFileName ? fmt::format("{}_{}.bytes", name, locale) : fmt::format("{}.bytes", name));
    // A failure ends the loop, and files loaded before it stay loaded.
    const std::optional<std::string> file = ReadFile(path);
    if (!file) throw TableError(fmt::format("Cannot Load Table => {}", path.string()));
    try {
      LoadFile(name, *file);
    } catch (const TableError& error) {
      throw TableError(fmt::format("{}: {}", path.string(), error.what()));
    }
  }
}

void TableSet::LoadGroup(size_t slot, std::string_view json, bool padded) {
  TBL::TableReader reader = Reader();
  // ReadGroup finishes before IndexAndPublish is entered, so when it throws, the slot is
  // untouched.
  IndexAndPublish(slot, reader, reader.ReadGroup(TBL::GroupSchemas()[slot], json, padded));
}

void TableSet::IndexAndPublish(size_t slot, TBL::TableReader& reader, std::unique_ptr<TBL::TableAbstract> root) {
  try {
    reader.BuildIndexes(TBL::GroupSchemas()[slot], *root);
  } catch (const TableError&) {
    // Only a slot never loaded takes the partly indexed root; one loaded before keeps its complete
    // one. The error goes on to the caller either way.
    if (!_IsLoaded[slot]) Publish(slot, std::move(root));  // Half an index serves better than no table.
    throw;
  }
  Publish(slot, std::move(root));
}

void TableSet::Publish(size_t slot, std::unique_ptr<TBL::TableAbstract> root) {
  // The first load also moves the constructor's empty root here, as references to it may already
  // be held.
  _ReplacedRoots.push_back(std::exchange(_Roots[slot], std::move(root)));
  _IsLoaded[slot] = true;
}

}  // namespace farland
