#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace farland {

// Streams a body into a file, for callers that receive the chunks themselves.
class VessaBundleDownloadHandler {
 public:
  // Creates or empties the file at once.
  explicit VessaBundleDownloadHandler(std::filesystem::path path)
      : filepath(std::move(path)), fileStream(filepath, std::ios::binary) {}

  void ReceiveContentLength(int32_t length) { expected = length; }
  // False for an empty chunk, and when it cannot be written.
  bool ReceiveData(std::string_view chunk) {
    if (chunk.empty()) return false;
    received += static_cast<int32_t>(chunk.size());
    return canceled || fileStream.write(chunk.data(), std::ssize(chunk));
  }
  float Progress() const { return expected > 0 ? static_cast<float>(received) / expected : 0; }
  void Complete() { fileStream.close(); }

  void Cancel() {
    canceled = true;
    fileStream.close();
    std::error_code ignored;
    std::filesystem::remove(filepath, ignored);
  }

 private:
  int32_t expected = -1;
  int32_t received = 0;
  std::filesystem::path filepath;
  std::ofstream fileStream;
  bool canceled = false;
};

}  // namespace farland
