#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// Its text begins with the file and the line at fault.
class LayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One element of a layout file, as plain data.
struct LayoutNode {
  struct Attribute {
    std::string name;
    std::string value;
    // Not written by the layout's author but supplied by a style, so it is no error if nothing reads it.
    bool inherited = false;
  };

  std::string tag;
  std::vector<Attribute> attributes;
  std::vector<LayoutNode> children;
  std::string file;
  int line = 0;

  // The root element of an XML text. Throws LayoutError.
  static LayoutNode Parse(std::string_view xml, const std::string& file);

  // Null when absent.
  const std::string* Get(std::string_view name) const;
  void Set(std::string name, std::string value);
  // Adds an inherited attribute, unless there is one of that name.
  void SetDefault(std::string name, std::string value);
  // Removes an attribute and gives its value; empty when absent.
  std::string Take(std::string_view name);

  // This element or the first one below it of that `name`; null when there is none.
  const LayoutNode* Find(std::string_view name) const;
  LayoutNode* Find(std::string_view name);

  [[noreturn]] void Fail(std::string_view problem) const;
};

}  // namespace farland
