#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/navigation/path_finder.h"
#include "engine/rx/subscription.h"

namespace farland {

struct PathJob;

// Names a requested path, and can be awaited for it. Dropping it changes nothing.
class PathSearch {
 public:
  PathSearch() = default;
  explicit PathSearch(std::shared_ptr<PathJob> job) : _Job(std::move(job)) {}

  // Answered, cancelled, or never started.
  bool IsDone() const;
  // A failed path until it is answered.
  Path Result() const;
  // The callback will not run.
  void Cancel() const;

 private:
  std::shared_ptr<PathJob> _Job;
};

// The present map's graph, and the searches on it.
class Navigation : public Lifetime {
 public:
  using Callback = std::function<void(const Path&)>;

  Navigation();

  // Null while no map is loaded.
  static GridGraph* Graph();
  static void SetGraph(std::shared_ptr<GridGraph> graph);

  // Null without a graph, or when no node is suitable.
  static const GridNode* Nearest(glm::vec3 point);
  static const GridNode* Nearest(glm::vec3 point, const NodeConstraint& constraint);

  // Searches at the start of the next frame, in the order of asking, on the graph loaded by then. Without a graph the
  // path fails.
  static PathSearch RequestPath(Owner owner, PathRequest request, Callback onFound = {});
  static Path FindPathNow(const PathRequest& request);

 private:
  void _AnswerRequests();

  std::shared_ptr<GridGraph> _Graph;
  PathFinder _Finder;
  std::vector<std::shared_ptr<PathJob>> _Jobs;
};

}  // namespace farland
