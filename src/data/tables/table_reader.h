#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table_catalogue.h"
#include "data/tables/table_fwd.h"
#include "data/tables/table_schema.h"
#include "support/compression.h"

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
  // The same over the text that `stream` inflates, which is read in `block` about `pieceSize` bytes at a time, as
  // it comes, so that only a piece of it is ever held. Nothing where the text is not shaped as the game's files are
  // (an object of arrays of rows, each row an object), or has a fault of its JSON or of its stream: ReadGroup over
  // the whole text then tells what is wrong with it. The game's reader only.
  std::unique_ptr<TableAbstract> ReadGroupInPieces(const GroupSchema& group, InflateStream& stream, HeapBytes& block,
                                                   size_t pieceSize = kPieceSize);
  static constexpr size_t kPieceSize = size_t{1} << 20;

  // List by list, row by row: a duplicate key leaves indexed what came before it.
  void BuildIndexes(const GroupSchema& group, TableAbstract& root);
  void ReadVars(std::string_view json, FLM_Vars& vars, bool padded = false);

 private:
  using Parse = ParserMemory::Parse;
  struct Json;
  struct Members;
  class Pieces;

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
  // The rows of a list, or of one that no field takes (`list` null), run by run as the pieces come. False where
  // ReadGroupInPieces gives nothing.
  bool ReadListInPieces(const ListSchema* list, RowStore* store, Pieces& pieces, Parse& parse);
  enum class Run { Read, Unclosed, Fault };
  // The rows from the one that opens where the pieces are read up to, to the one that closes at `last`, as one array,
  // read up to its end. `ended`: the list's own array ended first, where the pieces are then read up to.
  Run ReadRun(const ListSchema* list, RowStore* store, Pieces& pieces, Parse& parse, size_t last, bool& ended);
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
