// A table file comes with a patch. Whatever it holds, the game's reader loads it or throws TableError, and the tools'
// reader lists its problems. A packed file is unpacked first, or refused with TableError; the readers then take the
// input's bytes as they stand, so that every input reaches them. Whatever text is packed unpacks to itself.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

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
    }
  }
  if (TBL::TableAbstract::Decompress(TBL::TableAbstract::Compress(json)) != json) std::abort();
  const std::string_view name = slot < names.size() ? names[slot] : kVarsFileName;
  TableSet set;
  try {
    set.Load(name, json);
  } catch (const TableError&) {
  }
  CheckTable(name, json);
  return 0;
}
