/*
 * Gives a player byte strings that hold no film and checks that each leaves it unprepared, without
 * clip or texture, and that Play then starts nothing.
 */
#include "engine/video/video_player.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace farland {
namespace {

TEST(VideoPlayerTest, BytesThatHoldNoFilmLeaveThePlayerWithoutAClipAndUnprepared) {
  Engine engine;
  VideoPlayer& player = SceneObject::Create("Film").Add<VideoPlayer>();
  engine.Tick(0.02);
  // One player takes all three in turn, so the later ones also follow a failure.
  for (const std::string& bytes : std::vector<std::string>{"", "not a film at all", std::string(4096, 0)}) {
    player.SetClip(std::make_shared<VideoClip>("junk", bytes));
    player.Prepare();
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_FALSE(player.Clip());
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.OutputTexture());
  }
}

}  // namespace
}  // namespace farland
