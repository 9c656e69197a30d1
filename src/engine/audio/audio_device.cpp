/*
 * Plays clips through OpenAL, one source for each voice and one shared buffer for each clip. Start
 * makes a voice and hands it to Adjust, which passes on the mix and starts or pauses the source to
 * match. Release ends a voice at once or leaves it to Sweep, which has to run regularly to free
 * finished voices and unused buffers. Voices own their clips while buffers only watch them, so a
 * buffer outlives every voice that plays it.
 */
#include "engine/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "support/log.h"

namespace farland {
namespace {

ALint StateOf(ALuint voice) {
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

struct AudioDevice::Card {
  // The context is made from the device, so the device has to stay the first member.
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;

  ~Card() {
    // A context must not be current when it is destroyed, and has to go before its device.
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
};

AudioDevice::AudioDevice() = default;

// Voices go first, since OpenAL does not delete a buffer that a source still uses. The card itself
// is closed after this body, when the members are destroyed.
AudioDevice::~AudioDevice() {
  while (!_Voices.empty()) Release(_Voices.begin()->first, false);
  for (const Buffer& buffer : _Buffers) alDeleteBuffers(1, &buffer.Name);
}

void AudioDevice::Open() {
  if (_Card) return;
  _Card = std::make_unique<Card>();
  if (_Card->context && alcMakeContextCurrent(_Card->context)) return;
  _Card.reset();
  LogWarning("No sound device was found; the game is silent.");
}

AudioDevice::Voice AudioDevice::Start(const std::shared_ptr<const AudioClip>& clip, const Mix& mix) {
  ALuint voice = 0;
  if (_Card) alGenSources(1, &voice);
  if (voice == 0) return 0;
  _Voices[voice] = clip;
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(_BufferOf(clip)));
  alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
  Adjust(voice, mix);
  return voice;
}

void AudioDevice::Adjust(Voice voice, const Mix& mix) {
  if (voice == 0) return;
  alSourcef(voice, AL_GAIN, std::clamp(mix.Gain, 0.f, 1.f));
  alSourcef(voice, AL_PITCH, mix.Pitch);
  alSourcei(voice, AL_LOOPING, mix.Loop);
  // OpenAL is right-handed.
  const Vec3 offset = mix.Offset.value_or(Vec3(0));
  alSource3f(voice, AL_POSITION, offset.x, offset.y, -offset.z);
  // Without an offset the source sits on the listener and a rolloff of 0 turns fading by distance
  // off.
  alSourcef(voice, AL_ROLLOFF_FACTOR, mix.Offset ? 1 : 0);
  alSourcef(voice, AL_REFERENCE_DISTANCE, mix.MinDistance);
  alSourcef(voice, AL_MAX_DISTANCE, mix.MaxDistance);

  // A stopped voice is left alone, so changing the mix of a clip that has run out does not start
  // it again.
  const ALint state = StateOf(voice);
  if (mix.Paused && state == AL_PLAYING) alSourcePause(voice);
  if (!mix.Paused && (state == AL_INITIAL || state == AL_PAUSED)) alSourcePlay(voice);
}

void AudioDevice::Release(Voice voice, bool gently) {
  if (voice == 0) return;
  if (gently) return _PlayingOut.push_back(voice);
  alDeleteSources(1, &voice);
  _Voices.erase(voice);
}

void AudioDevice::Sweep() {
  // Voices come before buffers: erasing a voice may let go of the last hold on its clip, whose
  // buffer can then be freed in the same sweep.
  std::erase_if(_PlayingOut, [this](Voice voice) {
    if (StateOf(voice) == AL_PLAYING) return false;
    Release(voice, false);
    return true;
  });
  std::erase_if(_Buffers, [](const Buffer& buffer) {
    if (!buffer.Clip.expired()) return false;
    alDeleteBuffers(1, &buffer.Name);
    return true;
  });
}

uint32_t AudioDevice::_BufferOf(const std::shared_ptr<const AudioClip>& clip) {
  for (const Buffer& buffer : _Buffers) {
    // An expired entry locks to null and so never matches a live clip.
    if (buffer.Clip.lock() == clip) return buffer.Name;
  }
  ALuint name = 0;
  alGenBuffers(1, &name);
  alBufferData(name, clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->Samples().data(),
               static_cast<ALsizei>(clip->Samples().size_bytes()), clip->SampleRate());
  _Buffers.push_back({clip, name});
  return name;
}

}  // namespace farland
