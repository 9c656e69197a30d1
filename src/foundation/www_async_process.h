#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace farland {

struct HttpResponse;

// Callbacks for web requests by key, which any thread may add to.
class WWWAsyncProcess {
 public:
  using WWWAsyncCallback = std::function<void(const HttpResponse&)>;

  // Throws std::invalid_argument, and keeps the first, for a key that is taken.
  void Add(const std::string& key, WWWAsyncCallback value) {
    const std::scoped_lock lock(_Mutex);
    if (!wwwCallbacks.emplace(key, std::move(value)).second)
      throw std::invalid_argument("a second callback for " + key);
  }

  std::map<std::string, WWWAsyncCallback> WWWCallbacks() const {
    const std::scoped_lock lock(_Mutex);
    return wwwCallbacks;
  }

 private:
  mutable std::mutex _Mutex;
  std::map<std::string, WWWAsyncCallback> wwwCallbacks;
};

}  // namespace farland
