#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table_catalogue.h"
#include "data/tables/table_fwd.h"
#include "data/tables/table_schema.h"

namespace farland::TBL {

// The text is not JSON: nothing in it counts.
class NotJsonError : public TableError {
 public:
  using TableError::TableError;
};

// What reading a text leaves to be used again: the parser, which keeps the memory that the longest text took. Texts
// read one after another through one do not each make it anew.
class ParserMemory {
 public:
  ParserMemory();
  ~ParserMemory();
  ParserMemory(const ParserMemory&) = delete;
  ParserMemory& operator=(const ParserMemory&) = delete;

 private:
  friend class TableReader;
  struct Parse;

  std::unique_ptr<Parse> _Parse;
};

// Fills roots from JSON. For this folder only: others use TableSet or CheckTable. A text that is not JSON throws
// NotJsonError, whatever else is wrong with it.
class TableReader {
 public:
  // The game's reader: forgiving, and throws TableError at the first thing that it cannot forgive.
  TableReader() = default;
  // The same, parsing through `memory`, which must outlive the reader.
  explicit TableReader(ParserMemory& memory) : _Memory(&memory) {}
  // The tools' reader: strict, and goes on after each problem. It throws only when the text is no JSON object.
  explicit TableReader(std::vector<TableProblem>* problems) : _Problems(problems) {}

  // `padded`: TableAbstract::kJsonPadding bytes past the end of `json` may be read, so it is parsed where it lies.
  std::unique_ptr<TableAbstract> ReadGroup(const GroupSchema& group, std::string_view json, bool padded = false);
  // List by list, row by row: a duplicate key leaves indexed what came before it.
  void BuildIndexes(const GroupSchema& group, TableAbstract& root);
  void ReadVars(std::string_view json, FLM_Vars& vars, bool padded = false);

 private:
  using Parse = ParserMemory::Parse;
  struct Json;
  struct Members;

  // Marks the reading of one text.
  class Reading {
   public:
    explicit Reading(TableReader& reader) : _Reader(reader) {
      _Reader._Reading = true;
      _Reader._FirstProblem.reset();
    }
    ~Reading() { _Reader._Reading = false; }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    TableReader& _Reader;
  };

  bool IsStrict() const { return _Problems != nullptr; }
  void Report(std::string message);
  void ThrowFirstProblem();

  // The root object of the text; Close finds anything after it.
  Members Open(Parse& parse, std::string_view json, bool padded);
  static void Close(Parse& parse);
  void ReadList(const ListSchema& list, Json& json, RowStore& store);
  void ReadRecord(const RecordSchema& schema, int keyField, Json& json, void* record);
  void ReadMembers(const RecordSchema& schema, int keyField, Members& members, void* record);
  bool ReadField(const FieldSchema& field, Json& json, void* target) const;
  bool ReadValue(const FieldSchema& field, Json& json, void* target) const;

  // The parse of the text being read: the memory's, or one of the reader's own.
  Parse& TakeParse(std::optional<Parse>& own);

  ParserMemory* _Memory = nullptr;
  std::vector<TableProblem>* _Problems = nullptr;
  bool _ConvertsBooleans = true;
  // Where the reader is, for its reports.
  std::string_view _List;
  std::optional<size_t> _Row;
  const char* _End = nullptr;  // of the text, for quoting a value
  bool _Reading = false;
  std::optional<TableProblem> _FirstProblem;  // the game's reader's, while it reads
};

}  // namespace farland::TBL
