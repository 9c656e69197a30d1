#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

namespace farland {

// A film as its file holds it: a container with a picture track and, often, a sound track. It is decoded only while a
// VideoPlayer plays it.
class VideoClip {
 public:
  VideoClip(std::string name, std::string bytes) : _Name(std::move(name)), _Bytes(std::move(bytes)) {}

  // For Resources::Load. The clip is named after its file.
  static constexpr std::array kExtensions{".mp4"};
  static std::shared_ptr<VideoClip> Decode(std::string bytes, const std::string& path) {
    return std::make_shared<VideoClip>(std::filesystem::path(path).stem(), std::move(bytes));
  }

  const std::string& Name() const { return _Name; }
  const std::string& Bytes() const { return _Bytes; }

 private:
  std::string _Name;
  std::string _Bytes;
};

}  // namespace farland
