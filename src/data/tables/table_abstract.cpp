/*
 * Converts between JSON and the text of a table file: compression packs with zlib and then encodes
 * as Base64, and reading undoes this in reverse order. All reading paths end in InflateUnwrapped,
 * and a failure in either step throws TableError.
 */
#include "data/tables/table_abstract.h"

#include "support/compression.h"
#include "support/crypto.h"

namespace farland::TBL {

std::string TableAbstract::Compress(std::string_view json) {
  return ToBase64(farland::Compress(json, Compression::Zlib, 9));
}

std::string TableAbstract::Decompress(std::string_view file) { return std::string(Inflate(file).View()); }

HeapBytes TableAbstract::Inflate(std::string_view file) {
  HeapBytes json;
  Inflate(file, json);
  return json;
}

std::string TableAbstract::Unwrap(std::string_view file) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // The mark's bytes are not in the Base64 alphabet, so they are removed before decoding.
  if (file.starts_with(kByteOrderMark)) file.remove_prefix(kByteOrderMark.size());
  std::optional<std::string> stream = FromBase64(file);
  if (!stream) throw TableError("not Base64");
  return std::move(*stream);
}

void TableAbstract::Inflate(std::string_view file, HeapBytes& into) { InflateUnwrapped(Unwrap(file), into); }

void TableAbstract::InflateUnwrapped(std::string_view stream, HeapBytes& into) {
  // The size limit keeps a small damaged file from claiming memory without bound.
  if (!InflateInto(into, stream, Compression::Zlib, kMaxJsonSize, kJsonPadding)) {
    throw TableError("the compressed data is damaged or too large");
  }
}

}  // namespace farland::TBL
