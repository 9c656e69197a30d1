// A table file comes with a patch. Whatever it holds, the game's reader loads it or throws TableError, and the tools'
// reader lists its problems.

#include <fuzzer/FuzzedDataProvider.h>

#include "data/tables/table_catalogue.h"
#include "data/tables/table_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace farland;
  FuzzedDataProvider input(data, size);
  const std::vector<std::string_view> names = TableFileNames();
  const size_t slot = input.ConsumeIntegralInRange<size_t>(0, names.size());
  const bool packed = input.ConsumeBool();
  const std::string file = input.ConsumeRemainingBytesAsString();

  std::string json = file;
  if (packed) {
    try {
      json = TBL::TableAbstract::Decompress(file);
    } catch (const TableError&) {
      return 0;
    }
  }
  const std::string_view name = slot < names.size() ? names[slot] : kVarsFileName;
  TableSet set;
  try {
    set.Load(name, json);
  } catch (const TableError&) {
  }
  CheckTable(name, json);
  return 0;
}
