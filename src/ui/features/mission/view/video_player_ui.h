#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/tables/table_enums.h"
#include "engine/canvas/controls_fwd.h"
#include "engine/scene/routine.h"
#include "ui/framework/window.h"

namespace farland {

class RawImage;
class VideoClip;
class VideoPlayer;

// The film that a story row names, as a player of this class sees it: "{class}" in the name stands for her class, so
// "movie_crypt_gate_{class}" is "movie_crypt_gate_gunner" to a gunner. A name without it stands as it is.
std::string ClassFilm(std::string_view name, TBL::ClassType classType);

// A film over the whole screen, for the film steps of a story sequence, which it hears; a tap anywhere skips it. The
// caller of ShowVideo goes on when it ends, whether the film ran out or was skipped; the picture goes a moment later.
class VideoPlayerUI : public Window<VideoPlayerUI> {
 public:
  // Ends at once, showing nothing, when the clip cannot be had or played.
  Routine ShowVideo(std::string bundleName, bool skip);
  Routine StopVideo();
  // The playback's end-of-clip event.
  void EndVideo();
  void HideVideo();
  void ReadyMediaPlayer() { VideoReady = true; }
  void HideMediaPlayer();
  void OnClick_Skip();

  void Configure(LayoutReader& reader) override;

  // Clips come from the asset bundles; otherwise from the built-in "Video/" folder.
  bool UseBundle = true;
  bool VideoReady = false;
  bool VideoPlaying = false;
  bool SkipEnable = false;

  VideoPlayer& Playback() const { return *_Playback; }

 private:
  void ConfigureExtraObservers() override;

  Control<VideoPlayer> _Playback{this, "Playback"};
  Control<RawImage> _Output{this, "Output"};
  Control<Button> _Skip{this, "Skip", &VideoPlayerUI::OnClick_Skip};
};

}  // namespace farland
