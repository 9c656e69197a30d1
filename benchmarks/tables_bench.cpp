#include <benchmark/benchmark.h>
#include <simdjson.h>

#include "benchmarks/figure.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_schema.h"
#include "data/tables/table_set.h"

namespace farland {
namespace {

constexpr int kRows = 100'000;

std::string SampleValue(const TBL::FieldSchema& field, int row) {
  switch (field.kind) {
    case TBL::ValueKind::Bool: return row % 3 == 0 ? "true" : "false";
    case TBL::ValueKind::Text: return fmt::format("\"Item_{}_{}\"", field.name, row);
    case TBL::ValueKind::Enum: return fmt::to_string(row % 4);
    default: return fmt::to_string(field.name == "Index" ? 10'000'000 + row : row % 200);
  }
}

// Every row states every field, as a table exported from a spreadsheet does.
std::string MakeItemFile() {
  const auto& lists = TBL::GroupSchemas()[TBL::FLM_Item::RootObject::Slot()].lists;
  const auto& fields = std::ranges::find(lists, "Item", &TBL::ListSchema::name)->row.fields;
  std::string json = R"({"Item":[)";
  for (int row = 0; row < kRows; ++row) {
    json += row == 0 ? "{" : ",{";
    for (const TBL::FieldSchema& field : fields) {
      const std::string value = SampleValue(field, row);
      json += fmt::format("\"{}\":{},", field.name, field.append ? "[" + value + "]" : value);
    }
    json.back() = '}';
  }
  return TBL::TableAbstract::Compress(json + "]}");
}

void LoadItemFile(benchmark::State& state) {
  const std::string file = MakeItemFile();
  const auto load = [&] {
    TableSet tables;
    tables.Load("FLM_Item", TBL::TableAbstract::Decompress(file));
    if (tables.Get<TBL::FLM_Item::RootObject>().Item.size() != kRows) state.SkipWithError("rows are missing");
  };
  const auto floor = [&] {
    simdjson::dom::parser parser;
    if (parser.parse(TBL::TableAbstract::Decompress(file)).error()) state.SkipWithError("not JSON");
  };
  for (auto _ : state) load();
  ReportFigure("tables_vs_floor", MedianMilliseconds(5, load) / MedianMilliseconds(5, floor));
}
BENCHMARK(LoadItemFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
