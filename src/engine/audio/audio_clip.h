#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace farland {

// A decoded sound: 16-bit samples, the channels interleaved.
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);

  // Reads a WAV file of 8- or 16-bit PCM, mono or stereo. Throws, naming the clip, for anything else.
  static std::shared_ptr<AudioClip> Parse(std::string name, std::string_view wav);

  // For Resources::Load. The clip is named after its file.
  static constexpr std::array kExtensions{".wav"};
  static std::shared_ptr<AudioClip> Decode(std::string bytes, const std::string& path) {
    return Parse(std::filesystem::path(path).stem(), bytes);
  }

  const std::string& Name() const { return _Name; }
  int Channels() const { return _Channels; }
  int SampleRate() const { return _SampleRate; }
  std::span<const int16_t> Samples() const { return _Samples; }
  // In seconds, at pitch 1.
  float Length() const;

 private:
  std::string _Name;
  int _Channels;
  int _SampleRate;
  std::vector<int16_t> _Samples;
};

}  // namespace farland
