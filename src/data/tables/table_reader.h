#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/table_catalogue.h"
#include "data/tables/table_fwd.h"
#include "data/tables/table_schema.h"

namespace simdjson::dom {
class element;
}

namespace farland::TBL {

// Fills roots from JSON. For this folder only: others use TableSet or CheckTable.
class TableReader {
 public:
  // The game's reader: forgiving, and throws TableError at the first thing that it cannot forgive.
  TableReader() = default;
  // The tools' reader: strict, and goes on after each problem. It throws only when the text is no JSON object.
  explicit TableReader(std::vector<TableProblem>* problems) : _Problems(problems) {}

  // `padded`: TableAbstract::kJsonPadding bytes past the end of `json` may be read, so it is parsed where it lies.
  std::unique_ptr<TableAbstract> ReadGroup(const GroupSchema& group, std::string_view json, bool padded = false);
  // List by list, row by row: a duplicate key leaves indexed what came before it.
  void BuildIndexes(const GroupSchema& group, TableAbstract& root);
  void ReadVars(std::string_view json, FLM_Vars& vars, bool padded = false);

 private:
  bool IsStrict() const { return _Problems != nullptr; }
  void Report(std::string message);

  void ReadList(const ListSchema& list, simdjson::dom::element json, RowStore& store);
  void ReadRecord(const RecordSchema& schema, int keyField, simdjson::dom::element json, void* record);
  bool ReadField(const FieldSchema& field, simdjson::dom::element json, void* target) const;
  bool ReadValue(const FieldSchema& field, simdjson::dom::element json, void* target) const;

  std::vector<TableProblem>* _Problems = nullptr;
  bool _ConvertsBooleans = true;
  // Where the reader is, for its reports.
  std::string_view _List;
  std::optional<size_t> _Row;
};

}  // namespace farland::TBL
