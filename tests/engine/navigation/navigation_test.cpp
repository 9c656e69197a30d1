/*
 * Checks that a path search calls back at a tick rather than inside the request, and that
 * cancelling it or resetting its Scope silences the callback.
 */
#include "engine/navigation/navigation.h"

#include "engine/scene/engine.h"

namespace farland {
namespace {

TEST(NavigationTest, AnswersOnALaterFrameUnlessCancelledOrOrphaned) {
  Engine engine;
  Navigation::SetGraph(std::make_shared<GridGraph>(GridGraph::Parse("room", "corner 0 0\n...\n.#.\n")));
  const PathRequest request{.Start = {0.5f, 0, 0.5f}, .End = {2.5f, 0, 0.5f}};
  std::vector<size_t> lengths;
  const auto note = [&](const Path& path) { lengths.push_back(path.Points.size()); };

  Scope gone;
  const PathSearch kept = Navigation::RequestPath(engine, request, note);
  Navigation::RequestPath(engine, request, note).Cancel();
  Navigation::RequestPath(gone, request, note);
  gone.Reset();
  EXPECT_FALSE(kept.IsDone());
  engine.Tick(0.02);
  EXPECT_TRUE(kept.IsDone());

  Navigation::RequestPath(engine, request, note);
  Navigation::SetGraph(nullptr);
  engine.Tick(0.02);
  // Of four searches two report: the kept one with 5 points, and the last with none, as the map
  // was taken away before its tick.
  EXPECT_THAT(lengths, testing::ElementsAre(5, 0));
  EXPECT_TRUE(kept.Result().Nodes.back()->Walkable()) << "a path outlives its map";
}

}  // namespace
}  // namespace farland
