#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "data/tables/table_abstract.h"
#include "data/tables/table_fwd.h"
#include "support/checked_ptr.h"

namespace farland {

// One root for each group, and the constants. The game's own set is Current(), which TableManager fills and reads.
// Any other set needs no engine, so a server or a tool may keep one on a thread of its own.
class TableSet {
 public:
  TableSet();
  ~TableSet();

  static TableSet& Current();

  template <class Root>
  const Root& Get() const {
    return static_cast<const Root&>(*_Roots[Root::Slot()]);
  }
  template <class Root>
  Root& Edit() {
    return static_cast<Root&>(*_Roots[Root::Slot()]);
  }
  const TBL::TableAbstract& RootAt(size_t slot) const { return *_Roots[slot]; }

  // Empty until the constants are loaded.
  Checked<const TBL::FLM_Vars> Vars() const { return _Vars.empty() ? nullptr : _Vars.back().get(); }

  // Replaces a group, or the constants, by what `json` holds. `fileName` has no language or extension.
  // A bad text throws TableError and changes nothing, with one exception: a group that was never loaded takes the rows
  // of a text with a duplicate key, indexed up to the duplicate.
  void Load(std::string_view fileName, std::string_view json) { Load(fileName, json, false); }
  // The same, for JSON as TableAbstract::Inflate leaves it, which is parsed where it lies.
  void Load(std::string_view fileName, const HeapBytes& json) { Load(fileName, json.View(), true); }

  // Inflates a table file, as TableAbstract::Inflate does, and loads it. A group's rows are read as its text is
  // inflated, a piece at a time.
  void LoadFile(std::string_view fileName, std::string_view file);

  // Every group and the constants from a folder of table files. Throws TableError, naming the file.
  void LoadFolder(const std::filesystem::path& folder, std::string_view locale = "enUS");

  // While one lives, the set's loads share one parser and one block for the inflated text, which keep their memory from
  // file to file, so that the hundred files of a start-up do not each make them anew. It lets them go when it ends.
  class Batch {
   public:
    explicit Batch(TableSet& set);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    TableSet& _Set;
    bool _Outermost;
  };

 private:
  struct Shared;

  // `padded`: TableAbstract::kJsonPadding bytes past the end of `json` may be read.
  void Load(std::string_view fileName, std::string_view json, bool padded);
  void LoadGroup(size_t slot, std::string_view json, bool padded);
  void IndexAndPublish(size_t slot, TBL::TableReader& reader, std::unique_ptr<TBL::TableAbstract> root);
  void Publish(size_t slot, std::unique_ptr<TBL::TableAbstract> root);
  TBL::TableReader Reader();

  std::vector<std::unique_ptr<TBL::TableAbstract>> _Roots;
  std::vector<bool> _IsLoaded;
  // Rows are handed out as plain pointers, so what a reload replaces is kept. Reloads are rare: a patch, a language.
  std::vector<std::unique_ptr<TBL::TableAbstract>> _ReplacedRoots;
  std::vector<std::unique_ptr<TBL::FLM_Vars>> _Vars;
  std::unique_ptr<Shared> _Shared;  // while a Batch lives
};

}  // namespace farland
