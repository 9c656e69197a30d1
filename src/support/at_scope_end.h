#pragma once

#include <utility>

namespace farland {

// Runs its function when the scope ends, by a return or by a throw: a callback that releases a lock on its way out
// leaves none standing when what it reads turns out to be absent.
template <class F>
class AtScopeEnd {
 public:
  explicit AtScopeEnd(F run) : _Run(std::move(run)) {}
  AtScopeEnd(const AtScopeEnd&) = delete;
  AtScopeEnd& operator=(const AtScopeEnd&) = delete;
  ~AtScopeEnd() { _Run(); }

 private:
  F _Run;
};

}  // namespace farland
