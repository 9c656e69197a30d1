#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// A file of the project, read whole, for the tests that check what the sources name.
struct SourceFile {
  std::string path;  // from the project's root
  std::string text;

  int LineAt(size_t offset) const;
  // "path:line", for a failure's message.
  std::string Where(size_t offset) const;
};

// Every file below `folder` (from the project's root) that has one of the extensions, in the order of their paths.
std::vector<SourceFile> ReadSources(std::string_view folder, std::initializer_list<std::string_view> extensions);

// A string literal of C++ code, its escapes undone. `begin` is its opening quote (or R), `end` just past its end.
struct Literal {
  std::string value;
  size_t begin = 0;
  size_t end = 0;
  bool raw = false;
};

// The code's string literals, outside comments and character literals.
std::vector<Literal> StringLiterals(std::string_view code);

// The value of each attribute `name` of the XML text, with where it starts.
struct Attribute {
  std::string name;
  std::string value;
  size_t offset = 0;
};
std::vector<Attribute> Attributes(std::string_view xml);

}  // namespace farland
