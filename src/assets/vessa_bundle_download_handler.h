#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "support/files.h"

namespace farland {

// Streams a body into a file, for callers that receive the chunks themselves.
class VessaBundleDownloadHandler {
 public:
  // Makes the file anew at once; a link at its name is replaced, not followed.
  explicit VessaBundleDownloadHandler(std::filesystem::path path) : filepath(std::move(path)), fileStream(filepath) {}

  void ReceiveContentLength(int64_t length) { expected = length; }
  // False for an empty chunk, and when it cannot be written.
  bool ReceiveData(std::string_view chunk) {
    if (chunk.empty()) return false;
    received += static_cast<int64_t>(chunk.size());
    return canceled || fileStream->Write(chunk);
  }
  float Progress() const { return expected > 0 ? static_cast<float>(received) / static_cast<float>(expected) : 0; }
  // False when the file could not be written whole.
  bool Complete() { return fileStream && fileStream->Close(); }

  void Cancel() {
    canceled = true;
    fileStream.reset();
    std::error_code ignored;
    std::filesystem::remove(filepath, ignored);
  }

 private:
  int64_t expected = -1;
  int64_t received = 0;
  std::filesystem::path filepath;
  std::optional<NewFile> fileStream;
  bool canceled = false;
};

}  // namespace farland
