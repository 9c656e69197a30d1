#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace farland {

// The name that a control looks for until it is bound. A name written in the source lives as long as the program and
// is only pointed at, so that a crowd's title bars, each naming dozens, copy no text; a name made at run time is kept.
class ControlName {
 public:
  ControlName() = default;
  template <size_t N>
  ControlName(const char (&written)[N]) : _View(written) {}
  ControlName(std::string made) : _Made(std::make_unique<std::string>(std::move(made))), _View(*_Made) {}

  std::string_view View() const { return _View; }

 private:
  std::unique_ptr<std::string> _Made;
  std::string_view _View;
};

}  // namespace farland
