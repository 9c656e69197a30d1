#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/video/video_clip.h"

namespace farland {

class AudioSource;
class VideoDecoder;

// Plays a film into a texture, with its sound through an audio source on the same object. The pictures are timed on
// the engine's unscaled clock, as sounds are, so a film ends in the same frame with and without a sound card.
class VideoPlayer : public Component {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  // Stops whatever played. None leaves it without a clip.
  void SetClip(std::shared_ptr<const VideoClip> clip);
  const std::shared_ptr<const VideoClip>& Clip() const { return _Clip; }
  // Opens the clip; a clip that cannot be decoded is let go, and the player never becomes prepared.
  void Prepare();
  bool IsPrepared() const { return _Decoder != nullptr; }
  // How many pictures have been shown since it was prepared.
  int ShownFrames() const { return _Shown; }
  // Holds the clip's first picture once it is prepared; null before.
  const std::shared_ptr<Texture>& OutputTexture() const { return _Texture; }

  // The gain of a sound track, 0 to 1; a film has at most track 0.
  void SetDirectAudioVolume(int track, float volume);
  float GetDirectAudioVolume(int track) const;

  void Play();
  bool IsPlaying() const { return _Playing; }
  // Lets the decoded film go: it must be prepared again to play again.
  void Stop();
  // When the last picture has had its time, before the player stops.
  const Subject<>& LoopPointReached() const { return _LoopPointReached; }

 protected:
  void OnCreate() override;
  void OnDisable() override { Stop(); }
  void OnFrame() override;

 private:
  void ShowDue();

  std::shared_ptr<const VideoClip> _Clip;
  std::unique_ptr<VideoDecoder> _Decoder;
  std::shared_ptr<Texture> _Texture;
  Ref<AudioSource> _Sound;
  float _Volume = 1;
  bool _Playing = false;
  int _Shown = 0;
  double _Elapsed = 0;
  double _Length = 0;              // when the last picture shown so far ends
  double _FrameTime = 0;           // how long one picture stays, from the first two
  bool _Ended = false;             // the decoder has given its last picture
  std::optional<double> _Waiting;  // the time of the picture held back until it is due
  Bitmap _WaitingPicture;
  Subject<> _LoopPointReached;
};

}  // namespace farland
