/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. Parse checks the RIFF header,
 * finds the format and data chunks in whatever order they come, and refuses what it cannot play
 * before it converts anything. Each refusal is an exception that carries the clip's name.
 */
#include "engine/audio/audio_clip.h"

#include <fmt/format.h>

#include <stdexcept>

namespace farland {
namespace {

constexpr uint32_t kPcm = 1;
constexpr uint32_t kMaxSampleRate = 384'000;

// The caller makes sure that offset + width lies within the bytes. The bytes 0x44 0xAC at width 2
// give 0xAC44, which is 44100.
uint32_t LittleEndian(std::string_view bytes, size_t offset, size_t width) {
  uint32_t value = 0;
  for (size_t index = 0; index < width; ++index)
    value |= uint32_t{static_cast<uint8_t>(bytes[offset + index])} << 8 * index;
  return value;
}

// The contents of the first chunk with that id; empty when there is none or it is cut short.
std::string_view FindChunk(std::string_view chunks, std::string_view id) {
  while (chunks.size() >= 8) {
    const size_t size = LittleEndian(chunks, 4, 4);
    if (size > chunks.size() - 8) break;
    if (chunks.starts_with(id)) return chunks.substr(8, size);
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14. The minimum
    // covers a last chunk whose padding byte is absent.
    chunks.remove_prefix(std::min(chunks.size(), 8 + size + size % 2));
  }
  return {};
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : _Name(std::move(name)), _Channels(channels), _SampleRate(sampleRate), _Samples(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::Parse(std::string name, std::string_view wav) {
  const auto require = [&name](bool holds, std::string_view problem) {
    if (!holds) throw std::runtime_error(fmt::format("Sound {}: {}", name, problem));
  };
  require(wav.size() >= 12 && wav.starts_with("RIFF") && wav.substr(8, 4) == "WAVE", "not a WAV file");
  const std::string_view format = FindChunk(wav.substr(12), "fmt ");
  const std::string_view data = FindChunk(wav.substr(12), "data");
  // The fields read below reach up to byte 16 of the format chunk, so this check has to come
  // first.
  require(format.size() >= 16 && !data.empty(), "the file is cut short");

  const uint32_t channels = LittleEndian(format, 2, 2);
  const uint32_t sampleRate = LittleEndian(format, 4, 4);
  const uint32_t bits = LittleEndian(format, 14, 2);
  require(LittleEndian(format, 0, 2) == kPcm && (bits == 8 || bits == 16), "only 8- and 16-bit PCM is supported");
  require(channels == 1 || channels == 2, "only mono and stereo are supported");
  require(sampleRate > 0 && sampleRate <= kMaxSampleRate, "the sample rate is out of range");

  const size_t width = bits / 8;
  // Only whole frames count: 10 bytes of 16-bit stereo give 10 / 4 * 2 = 4 samples, and the last 2
  // bytes are dropped.
  std::vector<int16_t> samples(data.size() / (width * channels) * channels);
  for (size_t index = 0; index < samples.size(); ++index) {
    const uint32_t raw = LittleEndian(data, index * width, width);
    // An 8-bit 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
    samples[index] = static_cast<int16_t>(bits == 8 ? (raw - 128) << 8 : raw);  // 8-bit samples are unsigned
  }
  return std::make_shared<AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

float AudioClip::Length() const { return static_cast<float>(_Samples.size() / _Channels) / _SampleRate; }

}  // namespace farland
