// A story sequence's film: shown over the world with its sound, skipped by a tap, and gone a moment after it ends.

#include "data/state/option_manager.h"
#include "engine/video/video_player.h"
#include "tests/scenarios/field_scenario.h"
#include "ui/features/mission/view/video_player_ui.h"
#include "ui/features/quest/view/tiny_event_manager.h"

namespace farland {
namespace {

// Runs a story sequence in the client and watches the single video player behind it: its playback
// state, volume, frame count and clip, and the picture on the screen. The tests enter the world
// first; StartFilm then sets the effect volume, runs the sequence and waits for playback to begin,
// so the checks after it look at a film under way. The test of a missing clip calls the player
// directly, with no sequence around it.
constexpr uint32_t kFilmSequence = 5101;

class VideoScenario : public FieldScenario {
 protected:
  static VideoPlayerUI& Player() { return *VideoPlayerUI::Instance(); }
  static bool SequencePlays() { return TinyEventManager::NowProcessing(); }

  void StartFilm(uint8_t effectVolume) {
    // Set before the sequence runs, so that the film starts with it. The option counts to 100 and
    // the player reports a share of one: 40 is expected back as 0.4.
    OptionManager::Instance()->environmentOption.wave = effectVolume;
    TinyEventManager::Instance()->RunDireting(kFilmSequence);
    ui.WaitUntil([] { return Player().Playback().IsPlaying(); }, "the film");
  }
  // How far two pictures of the screen differ, as a share of their pixels.
  static double Difference(const Bitmap& a, const Bitmap& b) {
    // Pixels are compared whole, so a slight change of shade counts like a new colour. Both
    // pictures need the same size, and at least one pixel, because a's count bounds the loop and
    // divides the sum.
    size_t differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) differing += a.pixels[i] != b.pixels[i];
    return static_cast<double>(differing) / static_cast<double>(a.pixels.size());
  }
};

TEST_F(VideoScenario, AFilmPlaysToItsEndWithItsSoundAtTheEffectVolumeAndTheSequenceGoesOn) {
  PlayAs(kFighter);
  WaitUntilFree();
  StartFilm(40);
  EXPECT_FLOAT_EQ(Player().Playback().GetDirectAudioVolume(0), 0.4f);
  EXPECT_TRUE(ui.IsShown("Output"));
  const Bitmap early = ui.Capture();
  ui.Run(1.2);
  EXPECT_GT(Player().Playback().ShownFrames(), 10);
  ui.Screenshot("video_player");
  EXPECT_GT(Difference(early, ui.Capture()), 0.01) << "the figure walks";

  ui.WaitUntil([] { return !Player().Playback().IsPlaying(); }, "the film's end", 4);
  EXPECT_GE(Player().Playback().ShownFrames(), 35);
  EXPECT_FALSE(Player().Playback().Clip()) << "the clip goes back to the bundles";
  ui.WaitForHidden("Output", 1);
  ui.WaitUntil([] { return !SequencePlays(); }, "the sequence's end");
}

TEST_F(VideoScenario, ATapSkipsTheFilmAtOnceAndThePictureGoesAMomentLater) {
  PlayAs(kFighter);
  WaitUntilFree();
  StartFilm(0);
  EXPECT_FLOAT_EQ(Player().Playback().GetDirectAudioVolume(0), 0);
  ui.Run(0.5);
  ui.Tap("Skip");
  // A single step, because the picture's last moment is short: it must still stand here and be
  // gone 0.15 later.
  ui.Step();
  EXPECT_FALSE(Player().Playback().IsPlaying());
  EXPECT_TRUE(ui.IsShown("Output")) << "the picture stays for a moment";
  ui.Run(0.15);
  EXPECT_FALSE(ui.IsShown("Output"));
  EXPECT_FALSE(Player().Opened());
  ui.WaitUntil([] { return !SequencePlays(); }, "the sequence's end");
}

TEST_F(VideoScenario, AClipThatCannotBeHadEndsAtOnceAndShowsNothing) {
  PlayAs(kFighter);
  WaitUntilFree();
  AllowLoggedError("movie_missing");
  bool ended = false;
  RunRoutine(&Player(), RoutineFrom([&]() -> Routine {
    co_await Player().ShowVideo("movie_missing", true);
    ended = true;
  }));
  ui.WaitUntil([&] { return ended; }, "the routine's end", 1);
  EXPECT_FALSE(Player().Opened());

  Player().UseBundle = false;
  // Without the reset the second wait would pass at once on the first routine's result.
  ended = false;
  RunRoutine(&Player(), RoutineFrom([&]() -> Routine {
    co_await Player().ShowVideo("movie_missing", true);
    ended = true;
  }));
  ui.WaitUntil([&] { return ended; }, "the routine's end", 1);
  EXPECT_FALSE(Player().Opened());
}

// A film that every class sees shows the player herself: each class is shown the one made with its own figure.
class ClassFilmScenario : public VideoScenario, public testing::WithParamInterface<std::pair<int, std::string_view>> {};

TEST_P(ClassFilmScenario, EachClassSeesTheFilmOfItsOwnFigure) {
  const auto [unit, film] = GetParam();
  PlayAs(unit);
  WaitUntilFree();
  StartFilm(0);
  // An assertion that stops the test, since the next line reads the clip's name through it.
  ASSERT_TRUE(Player().Playback().Clip());
  EXPECT_EQ(Player().Playback().Clip()->Name(), film);
  ui.Run(1.2);
  ui.Screenshot(film);
}

// The test's name is the film's without the 17 characters of "movie_crypt_gate_", so
// "movie_crypt_gate_dancer" gives "dancer".
INSTANTIATE_TEST_SUITE_P(
    EachClass, ClassFilmScenario,
    testing::Values(std::pair{kFighter, "movie_crypt_gate_fighter"}, std::pair{kDancer, "movie_crypt_gate_dancer"},
                    std::pair{kDoctor, "movie_crypt_gate_doctor"}, std::pair{kGunner, "movie_crypt_gate_gunner"},
                    std::pair{kPolice, "movie_crypt_gate_police"}, std::pair{kEngineer, "movie_crypt_gate_engineer"}),
    [](const auto& info) { return std::string(info.param.second.substr(17)); });

}  // namespace
}  // namespace farland
