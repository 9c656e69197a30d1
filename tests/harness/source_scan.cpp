/*
 * Reads the project's files and picks string literals and XML attributes out of their text by
 * scanning characters, without a parser. StringLiterals walks the code with one offset, and
 * comments, character literals and both kinds of string each move it past their own end, so that a
 * quote inside one never opens another. What is left unclosed ends at the latest with the text.
 */
#include "tests/harness/source_scan.h"

#include <algorithm>
#include <filesystem>

#include "support/files.h"
#include "tests/harness/paths.h"

namespace farland {

int SourceFile::LineAt(size_t offset) const {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

std::string SourceFile::Where(size_t offset) const { return path + ":" + std::to_string(LineAt(offset)); }

std::vector<SourceFile> ReadSources(std::string_view folder, std::initializer_list<std::string_view> extensions) {
  namespace fs = std::filesystem;
  std::vector<SourceFile> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SourceFolder() / folder)) {
    // The extension keeps its dot, so callers pass ".cpp" and not "cpp".
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || std::ranges::find(extensions, extension) == extensions.end()) continue;
    files.push_back({fs::relative(entry.path(), SourceFolder()).generic_string(), ReadFile(entry.path()).value()});
  }
  // A directory iterator promises no order; sorting gives the same list on every machine.
  std::ranges::sort(files, {}, &SourceFile::path);
  return files;
}

namespace {

char Unescaped(char c) {
  switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case '0': return '\0';
    // Covers the escaped quote and backslash, which stand for themselves.
    default: return c;
  }
}

// From the opening quote of an ordinary literal; leaves `at` past its closing quote.
std::string Ordinary(std::string_view code, size_t& at) {
  std::string value;
  for (++at; at < code.size() && code[at] != '"' && code[at] != '\n'; ++at) {
    // Takes the backslash and its character together, so an escaped quote does not end the
    // literal. An unescaped line break does end it, which keeps a stray quote from swallowing the
    // lines below.
    if (code[at] == '\\' && at + 1 < code.size()) {
      value.push_back(Unescaped(code[++at]));
    } else {
      value.push_back(code[at]);
    }
  }
  ++at;
  return value;
}

// From the quote after R; leaves `at` past the closing delimiter.
std::string Raw(std::string_view code, size_t& at) {
  const size_t open = code.find('(', at);
  if (open == std::string_view::npos) {
    at = code.size();
    return {};
  }
  // The delimiter stands between the quote and the parenthesis: for R"x(a)x" the closing text is
  // )x" and the value is a.
  const std::string close = ")" + std::string(code.substr(at + 1, open - at - 1)) + "\"";
  const size_t end = std::min(code.find(close, open), code.size());
  std::string value(code.substr(open + 1, end - open - 1));
  at = std::min(end + close.size(), code.size());
  return value;
}

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::vector<Literal> StringLiterals(std::string_view code) {
  std::vector<Literal> literals;
  size_t at = 0;
  while (at < code.size()) {
    const char c = code[at];
    if (code.substr(at, 2) == "//") {
      at = std::min(code.find('\n', at), code.size());
    } else if (code.substr(at, 2) == "/*") {
      const size_t close = code.find("*/", at + 2);
      at = close == std::string_view::npos ? code.size() : close + 2;
    } else if (c == '\'' && !(at > 0 && std::isxdigit(static_cast<unsigned char>(code[at - 1])))) {
      // A character literal; a quote between digits separates them.
      for (++at; at < code.size() && code[at] != '\''; ++at) {
        // Steps over the escaped character, so that '\'' does not end at its middle quote.
        if (code[at] == '\\') ++at;
      }
      ++at;
    } else if (c == 'R' && code.substr(at + 1, 1) == "\"" &&
               !(at > 0 && IdentifierChar(code[at - 1]) && code[at - 1] != 'u' && code[at - 1] != '8')) {
      // `begin` stays on the R while `at` moves on to the quote, where Raw expects it.
      const size_t begin = at++;
      std::string value = Raw(code, at);
      literals.push_back({std::move(value), begin, at, true});
    } else if (c == '"') {
      const size_t begin = at;
      std::string value = Ordinary(code, at);
      literals.push_back({std::move(value), begin, at, false});
    } else {
      ++at;
    }
  }
  return literals;
}

std::vector<Attribute> Attributes(std::string_view xml) {
  std::vector<Attribute> attributes;
  for (size_t equals = xml.find("=\""); equals != std::string_view::npos; equals = xml.find("=\"", equals + 2)) {
    size_t start = equals;
    while (start > 0 && (IdentifierChar(xml[start - 1]) || xml[start - 1] == ':' || xml[start - 1] == '-')) --start;
    // A name needs at least one character and white space before it, so a match at the very start
    // of the text is passed over too.
    if (start == equals || start == 0 || !std::isspace(static_cast<unsigned char>(xml[start - 1]))) continue;
    const size_t close = xml.find('"', equals + 2);
    if (close == std::string_view::npos) break;
    attributes.push_back({std::string(xml.substr(start, equals - start)),
                          std::string(xml.substr(equals + 2, close - equals - 2)), start});
    // The loop adds 2 before it searches again, so the search resumes just past the closing quote,
    // and a =" inside a value is not taken for an attribute.
    equals = close - 1;
  }
  return attributes;
}

}  // namespace farland
