/*
 * Runs a film as two cooperating coroutines. A story step, or another caller, waits on ShowVideo,
 * which loads and prepares a clip, plays it and then waits until playback ceases. The end of the
 * clip, a skip tap and HideVideo all start StopVideo, which stops the playback, gives the clip
 * back and closes the window. The two share only the playback and its current clip, so stopping
 * the playback is what releases the waiting caller.
 */
#include "ui/features/mission/view/video_player_ui.h"

#include "assets/vessa_addressable_manager.h"
#include "data/state/option_manager.h"
#include "data/state/user_info.h"
#include "data/tables/groups/directing_table.h"
#include "data/tables/table_manager.h"
#include "engine/canvas/button.h"
#include "engine/canvas/raw_image.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "engine/scene/layout_registry.h"
#include "engine/video/video_player.h"
#include "foundation/facts.h"
#include "support/strings.h"
#include "ui/features/quest/state/directing_facts.h"

namespace farland {

FARLAND_COMPONENT(VideoPlayerUI);

// The enum name loses its prefix before it is lowercased, so a class named ClassType_Gunner would
// fill the mark with "gunner".
std::string ClassFilm(std::string_view name, TBL::ClassType classType) {
  constexpr std::string_view kClassMark = "{class}", kPrefix = "ClassType_";
  if (!Contains(name, kClassMark)) return std::string(name);
  std::string className = EnumName(classType);
  if (className.starts_with(kPrefix)) className.erase(0, kPrefix.size());
  return Replace(name, kClassMark, ToLower(className));
}

void VideoPlayerUI::Configure(LayoutReader& reader) {
  WindowBase::Configure(reader);
  reader.Read("useBundle", UseBundle);
}

void VideoPlayerUI::ConfigureExtraObservers() {
  _Playback->LoopPointReached().Subscribe(this, [this] { EndVideo(); });
  // A story sequence's film step lasts as long as the film.
  Hear<DirectingStepStarted>(this, [this](const DirectingStepStarted& step) {
    if (step.row.DirectingType != TBL::DirectingType_Movie) return;
    const TBL::ClassType own = TableManager::GetClassTypeByUnitIndex(UserInfo::Instance()->SelectCharType);
    step.waitFor(ShowVideo(ClassFilm(step.row.MovieFileName, own), step.row.IsRootSkip));
  });
}

Routine VideoPlayerUI::ShowVideo(std::string bundleName, bool skip) {
  SkipEnable = skip;
  std::shared_ptr<const VideoClip> clip;
  if (UseBundle) {
    clip = co_await VessaAddressableManager::LoadAsset<VideoClip>(bundleName);
    // Returning before Open keeps the window from appearing at all when the bundle has no such
    // clip.
    if (!clip) co_return;
  } else {
    clip = Resources::Load<VideoClip>("Video/" + bundleName);
  }
  Open();
  _Playback->SetClip(clip);
  _Playback->Prepare();
  // A clip that is no film leaves the playback without one, and it never becomes prepared.
  co_await Until([this] { return _Playback->IsPrepared() || !_Playback->Clip(); });
  if (!_Playback->IsPrepared()) {
    if (UseBundle && clip) VessaAddressableManager::UnloadAsset(clip, false);
    Close();
    co_return;
  }

  _Output->SetTexture(_Playback->OutputTexture());
  _Output->SetActive(true);
  const auto options = OptionManager::Instance();
  // The effects volume is a percentage, so 80 plays at 0.8; without an option manager the film
  // plays at full volume.
  _Playback->SetDirectAudioVolume(0, options ? options->environmentOption.wave * 0.01f : 1);
  _Playback->Play();
  VideoPlaying = true;
  co_await Until([this] {
    // The texture object stays the same while its picture changes, so the output is marked changed
    // on every check of the wait.
    _Output->Changed();
    return !_Playback->IsPlaying();
  });
}

Routine VideoPlayerUI::StopVideo() {
  _Playback->Stop();
  // Clearing the clip after unloading makes a second call, such as a tap just as the film ends,
  // skip this block instead of unloading twice.
  if (const std::shared_ptr<const VideoClip> clip = _Playback->Clip()) {
    if (UseBundle) VessaAddressableManager::UnloadAsset(clip, false);
    _Playback->SetClip(nullptr);
  }
  // Unscaled time lets the window close even while game time is paused.
  co_await UnscaledSeconds(0.1);
  HideMediaPlayer();
}

void VideoPlayerUI::EndVideo() { StartRoutine(StopVideo()); }
void VideoPlayerUI::HideVideo() { StartRoutine(StopVideo()); }
void VideoPlayerUI::OnClick_Skip() { StartRoutine(StopVideo()); }

void VideoPlayerUI::HideMediaPlayer() {
  VideoPlaying = false;
  _Output->SetTexture(nullptr);
  _Output->SetActive(false);
  Close();
}

}  // namespace farland
