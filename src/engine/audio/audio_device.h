#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/geometry.h"

namespace farland {

// The sound card. Without one, every voice is 0 and every call does nothing. Internal to engine/audio.
class AudioDevice {
 public:
  using Voice = uint32_t;

  struct Mix {
    float Gain = 1;
    float Pitch = 1;
    bool Loop = false;
    bool Paused = false;
    std::optional<Vec3> Offset;  // from the listener, in its own axes; unset for a flat sound
    float MinDistance = 1;
    float MaxDistance = 500;

    bool operator==(const Mix&) const = default;
  };

  AudioDevice();
  ~AudioDevice();

  void Open();

  Voice Start(const std::shared_ptr<const AudioClip>& clip, const Mix& mix);
  void Adjust(Voice voice, const Mix& mix);
  // The voice plays out what is left of it if `gently`, since the card runs a little behind the engine's clock.
  void Release(Voice voice, bool gently);
  // Frees the voices that have played out and the samples of clips that are gone.
  void Sweep();

 private:
  struct Card;
  struct Buffer {
    std::weak_ptr<const AudioClip> Clip;
    uint32_t Name = 0;
  };

  uint32_t _BufferOf(const std::shared_ptr<const AudioClip>& clip);

  std::unique_ptr<Card> _Card;
  std::vector<Buffer> _Buffers;
  std::unordered_map<Voice, std::shared_ptr<const AudioClip>> _Voices;
  std::vector<Voice> _PlayingOut;
};

}  // namespace farland
