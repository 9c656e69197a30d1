/*
 * Moves the runner, the ground and the obstacles, and sends out new obstacles at intervals that
 * depend on the score. Each OnFrame first asks RunnerGameManager whether a run is on. Ground
 * pieces and obstacles take their new positions from its GetNextPosition, while the runner is
 * moved by its GravityBody. An obstacle far to the left hides itself, and the creator takes hidden
 * ones from its pool before it makes more.
 */
#include "startup/minigame/runner_course.h"

#include <algorithm>

#include "engine/physics/gravity_body.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"
#include "startup/minigame/runner_game_manager.h"
#include "support/numeric.h"

namespace farland {
namespace {

constexpr double kStepsPerSecond = 10;

// A stretch of the run, up to and including its score. The last one has no end.
struct Stretch {
  int scoreLimit;
  int obstacleKinds;
  std::vector<float> intervals;
};

// Score limits must rise, as the first that fits is taken. A value that occurs more than once is
// drawn more often: 0.65 fills three of the ten places in the first row.
const std::vector<Stretch> kStretches{
    {100, 2, {0.45f, 0.5f, 0.65f, 0.65f, 0.65f, 0.75f, 0.75f, 0.85f, 1, 1}},
    {200, 2, {0.45f, 0.5f, 0.65f, 0.65f, 0.65f, 0.75f, 0.75f, 1, 1}},
    {300, 3, {0.45f, 0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 1}},
    {400, 4, {0.5f, 0.65f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 0.65f, 1}},
    {900, 4, {0.5f, 0.65f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 1, 1}},
    {1000, 4, {0.5f, 0.65f, 0.75f, 0.75f, 0.75f, 0.75f, 0.75f, 1, 1}},
};

const Stretch& StretchAt(int score) {
  // A score of 100 still gets the first row and 101 the second. The search leaves out the last
  // row, so a score beyond every limit lands on that row and not past the end.
  return *std::find_if(kStretches.begin(), kStretches.end() - 1,
                       [score](const Stretch& stretch) { return stretch.scoreLimit >= score; });
}

// The breather that follows an interval of that index.
float ExtraSecondsAfter(int intervalIndex) {
  // Goes by the place in the list, not by the seconds found there: place 3 holds 0.65 in the first
  // row and 0.5 in the third.
  if (intervalIndex == 3) return 0.25f;
  return intervalIndex == 4 ? 0.3f : 0;
}

void Scroll(SceneObject& object, float factor) {
  object.SetLocalPosition(RunnerGameManager::Instance()->GetNextPosition(object.LocalPosition(), factor));
}

}  // namespace

FARLAND_COMPONENT(RunnerCharacterController);
FARLAND_COMPONENT(RunnerGroundRotator);
FARLAND_COMPONENT(RunnerObstacle);
FARLAND_COMPONENT(RunnerObstacleCreator);

void RunnerCharacterController::Configure(LayoutReader& reader) {
  reader.Read("jumpPower", jumpPower);
  reader.Read("gravity", gravityValue);
  for (const std::string& key : reader.Require<std::vector<std::string>>("running")) {
    running.push_back(Resources::Load<Sprite>(key));
  }
  // OnFrame divides by the number of pictures, so an empty list must not get through.
  if (running.empty()) reader.Fail("needs a picture in 'running'");
  jump = Resources::Load<Sprite>(reader.Require("jump"));
}

void RunnerCharacterController::OnCreate() {
  _rigidBody = Object().Get<GravityBody>();
  _rigidBody->GravityScale = gravityValue;
  _rigidBody->ContactBegan.Subscribe(this, [](const Ref<Collider>& other) {
    // The ground is touched too, so the name decides: an obstacle ends the run only if its
    // object's name contains "Obstacle".
    if (!Contains(other->Object().Name(), "Obstacle")) return;
    RunnerGameManager::Instance()->GameOver();
    RunnerGameManager::Instance()->PlayDieSound();
  });
}

void RunnerCharacterController::DropIn() {
  const Vec3 position = Object().LocalPosition();
  Object().SetLocalPosition({position.x, 1, position.z});
  // Falling already, so that the tap that restarts the game is no jump in the air.
  _rigidBody->Velocity = {0, -0.01f};
}

void RunnerCharacterController::OnFrame() {
  // Outside a run the body is not simulated, so the runner neither falls nor lands.
  _rigidBody->Simulated = RunnerGameManager::IsPlaying();
  if (!_rigidBody->Simulated) return;
  // A vertical velocity of exactly 0 counts as standing; a tap while rising or falling does
  // nothing.
  if (_rigidBody->Velocity.y == 0 && RunnerGameManager::WasTapped()) {
    _rigidBody->Velocity = {0, jumpPower};
    RunnerGameManager::Instance()->PlayJumpSound();
  }
  // Ten pictures a second: at 2.37 seconds the step is 23, which with four pictures shows number
  // 3.
  const auto step = TruncateToInt<size_t>(Clock::Now() * kStepsPerSecond);
  Object().Get<SpriteRenderer>()->SetSprite(_rigidBody->Velocity.y == 0 ? running[step % running.size()] : jump);
}

void RunnerGroundRotator::Configure(LayoutReader& reader) {
  reader.Read("meshBase", meshBase);
  reader.Read("pieceWidth", groundXScale);
  reader.Read("slowly", slowly);
}

void RunnerGroundRotator::OnFrame() {
  if (RunnerGameManager::IsPlaying()) meshBase ? ScrollPictures() : ScrollPieces();
}

void RunnerGroundRotator::ScrollPictures() {
  const float step = slowly * RunnerGameManager::Instance()->calcSpeed() / 13;
  for (const Ref<QuadRenderer>& ground : Object().GetAllInChildren<QuadRenderer>()) {
    Rect uv = ground->Uv();
    uv.x += step;
    ground->SetUv(uv);
  }
}

void RunnerGroundRotator::ScrollPieces() {
  const std::vector<SceneObject*>& pieces = Object().Children();
  // All pieces move before the check, so the one carried over is placed against this frame's
  // position of the last.
  for (SceneObject* piece : pieces) Scroll(*piece, slowly);
  // With a width of 7.2 the first piece is carried over once its x is -14.4 or less, one piece a
  // frame at most.
  if (pieces.empty() || pieces.front()->LocalPosition().x > -2 * groundXScale) return;
  // Has to come before MoveToLast, while front and back still name the right pieces. The move then
  // keeps the order of the children equal to their order from left to right, on which the next
  // check relies.
  pieces.front()->SetLocalPosition(pieces.back()->LocalPosition() + Vec3(groundXScale, 0, 0));
  pieces.front()->MoveToLast();
}

void RunnerObstacle::OnFrame() {
  if (!RunnerGameManager::IsPlaying()) return;
  Scroll(Object(), 1);
  // With pieces 7.2 wide, an obstacle goes at an x of -43.2.
  if (Object().LocalPosition().x <= -6 * RunnerGameManager::Instance()->GroundWidth()) DeSpawn();
}

void RunnerObstacleCreator::Configure(LayoutReader& reader) {
  obstaclePrefabs = reader.Require<std::vector<std::string>>("obstacles");
  // Spawn draws an index below obstacleKinds without a check of its own. The last stretch has as
  // many kinds as any, so testing against it covers them all.
  if (std::ssize(obstaclePrefabs) < kStretches.back().obstacleKinds) reader.Fail("names too few obstacles");
}

void RunnerObstacleCreator::OnFrame() {
  if (!RunnerGameManager::IsPlaying()) return;
  remainNextSpawn -= Clock::Delta();
  if (remainNextSpawn > 0) return;
  const int score = RunnerGameManager::Instance()->Score();
  remainNextSpawn = NextInterval(score);
  Spawn(score);
}

// The breather belongs to the interval drawn before, so it is read before lastSelect is
// overwritten; the initial -1 gives none. In the last stretch, place 1 drawn after place 4 makes
// 0.65 + 0.3 = 0.95 seconds.
float RunnerObstacleCreator::NextInterval(int score) {
  const float extra = ExtraSecondsAfter(lastSelect);
  const Stretch& stretch = StretchAt(score);
  const auto draw = [&] { return Random().Range(0, static_cast<int>(stretch.intervals.size())); };
  int index = draw();
  // A repeat is drawn again just once, so it becomes rarer but can still happen.
  if (&stretch == &kStretches.back() && index == lastSelect) index = draw();
  lastSelect = index;
  return stretch.intervals[index] + extra;
}

void RunnerObstacleCreator::Spawn(int score) {
  const std::string& kind = obstaclePrefabs[Random().Range(0, StretchAt(score).obstacleKinds)];
  std::vector<Ref<SceneObject>>& pool = obstaclePool[kind];
  // Each kind has its own pool, which grows only when none of its obstacles is hidden.
  const auto spare = std::ranges::find_if(pool, [](const Ref<SceneObject>& each) { return !each->ActiveSelf(); });
  SceneObject& obstacle = spare != pool.end() ? **spare : *pool.emplace_back(Instantiate(kind, &Object()));
  // Obstacles are children of the creator, so zero is its own place. The position is set first, so
  // that a reused one does not come to life where it was hidden.
  obstacle.SetLocalPosition(Vec3(0));
  obstacle.SetActive(true);
}

void RunnerObstacleCreator::DespawnAll() {
  for (const Ref<RunnerObstacle>& obstacle : Object().GetAllInChildren<RunnerObstacle>()) obstacle->DeSpawn();
}

}  // namespace farland
