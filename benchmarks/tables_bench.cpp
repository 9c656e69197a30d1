#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <zlib.h>

#include <optional>

#include "benchmarks/figure.h"
#include "data/tables/groups/item_table.h"
#include "data/tables/table_schema.h"
#include "data/tables/table_set.h"
#include "support/crypto.h"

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
  const std::string json = TBL::TableAbstract::Decompress(file);
  const std::string stream = *FromBase64(file);
  // The game keeps what it loads, so the set is made before and let go after the timed part.
  std::optional<TableSet> tables;
  const auto load = [&] { tables->LoadFile("FLM_Item", file); };
  const auto timedLoad = [&] {
    tables.emplace();
    const double milliseconds = Timed("tables_load", load);
    if (tables->Get<TBL::FLM_Item::RootObject>().Item.size() != kRows) state.SkipWithError("rows are missing");
    tables.reset();
    return milliseconds;
  };
  // The least that reading the rows takes: zlib into a buffer of the known size, and a parser that has its memory.
  std::string inflated(json.size() + simdjson::SIMDJSON_PADDING, '\0');
  simdjson::dom::parser parser;
  const auto floor = [&] {
    uLongf size = json.size();
    if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
                   stream.size()) != Z_OK ||
        parser.parse(inflated.data(), size, false).error()) {
      state.SkipWithError("not a zlib stream of JSON");
    }
  };
  floor();
  for (auto _ : state) {
    // In turns, so that a change in the machine's load falls on both alike.
    const int rounds = CountsInstructions() ? 1 : 5;
    std::vector<double> loads, floors;
    for (int round = 0; round < rounds; ++round) {
      loads.push_back(timedLoad());
      floors.push_back(Timed("tables_floor", floor));
    }
    ReportFigure("tables_load_ms", Median(loads));
    ReportFigure("tables_floor_ms", Median(floors));
    ReportFigure("tables_vs_floor", Median(loads) / Median(floors));
  }
}
BENCHMARK(LoadItemFile)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace farland
