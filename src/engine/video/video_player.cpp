/*
 * Plays a clip by holding its picture times against the unscaled time that has passed. Prepare
 * opens the decoder and shows the first picture, Play starts the sound and joins the frame pass,
 * and OnFrame moves the time on and lets ShowDue write to the texture. At the end OnFrame emits
 * the signal and stops, which drops the decoder, so a later Play begins anew.
 */
#include "engine/video/video_player.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/scene/clock.h"
#include "engine/scene/layout.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_decoder.h"

namespace farland {

FARLAND_COMPONENT(VideoPlayer);

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnCreate() {
  _Sound = &Object().GetOrAdd<AudioSource>();
  LeavePass(Pass::Frame);
}

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
  // The decoder views the old clip's bytes, so it goes before the clip does.
  Stop();
  _Clip = std::move(clip);
}

void VideoPlayer::Prepare() {
  if (!_Clip || _Decoder) return;
  _Decoder = VideoDecoder::Open(_Clip->Bytes(), _Clip->Name());
  if (!_Decoder) {
    // Dropping the clip keeps later calls from trying the same bytes again.
    _Clip = nullptr;
    return;
  }
  _Texture = std::make_shared<Texture>(_Decoder->Width(), _Decoder->Height());
  _Elapsed = _Length = _FrameTime = 0;
  _Ended = false;
  _Shown = 0;
  _Waiting.reset();
  ShowDue();
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
  if (track != 0) return;
  _Volume = std::clamp(volume, 0.0f, 1.0f);
  if (_Sound) _Sound->Volume = _Volume;
}

float VideoPlayer::GetDirectAudioVolume(int track) const { return track == 0 ? _Volume : 0; }

void VideoPlayer::Play() {
  if (_Playing) return;
  if (!_Decoder) Prepare();
  if (!_Decoder) return;
  _Playing = true;
  if (_Sound && _Decoder->Sound()) {
    _Sound->Clip = _Decoder->Sound();
    _Sound->Volume = _Volume;
    _Sound->Play();
  }
  JoinPass(Pass::Frame);
}

void VideoPlayer::Stop() {
  const bool wasPrepared = _Decoder != nullptr;
  _Playing = false;
  _Decoder.reset();
  _Waiting.reset();
  _WaitingPicture = {};
  // Without a decoder this player has given the AudioSource nothing to play, so it is left alone.
  if (_Sound && wasPrepared) {
    _Sound->Stop();
    _Sound->Clip = nullptr;
  }
  LeavePass(Pass::Frame);
}

void VideoPlayer::OnFrame() {
  if (!_Playing || !_Decoder) return LeavePass(Pass::Frame);
  _Elapsed += Clock::UnscaledDelta();
  ShowDue();
  if (_Ended && !_Waiting && _Elapsed >= _Length) {
    _LoopPointReached.Emit();
    Stop();
  }
}

// Writes the latest picture whose time has come; the first one at once.
void VideoPlayer::ShowDue() {
  std::optional<Bitmap> due;
  // After a slow frame this catches up: with pictures every 0.04 seconds and 0.1 elapsed, those at
  // 0.04 and 0.08 are both decoded, only the latter is written, and the one at 0.12 is held in
  // _WaitingPicture.
  while (!_Ended) {
    if (!_Waiting) {
      std::optional<VideoDecoder::Frame> next = _Decoder->Next();
      if (!next) {
        _Ended = true;
        break;
      }
      if (_FrameTime == 0 && next->time > 0) _FrameTime = next->time;
      _Waiting = next->time;
      _WaitingPicture = std::move(next->picture);
    }
    if (*_Waiting > _Elapsed && (due || _Length > 0)) break;
    // Gives the last picture its own time on screen: at 9.96 with a frame time of 0.04, the film
    // is 10 seconds long.
    _Length = std::max(_Length, *_Waiting + _FrameTime);
    due = std::move(_WaitingPicture);
    ++_Shown;
    _Waiting.reset();
  }
  if (due) _Texture->Write(0, 0, std::move(*due));
}

}  // namespace farland
