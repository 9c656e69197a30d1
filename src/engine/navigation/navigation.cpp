/*
 * Queues path requests and answers them together when a frame begins. RequestPath hands back a
 * PathSearch that shares its job with the queue, so a caller can poll, read or cancel the very job
 * that will run. _AnswerRequests searches through FindPathNow, stores the path in the job and then
 * runs the callback.
 */
#include "engine/navigation/navigation.h"

#include <utility>

#include "engine/scene/engine.h"
#include "support/log.h"

namespace farland {

struct PathJob : Listener {
  PathRequest request;
  Navigation::Callback onFound;
  Path path;
};

bool PathSearch::IsDone() const { return !_Job || !_Job->Listening(); }

Path PathSearch::Result() const { return _Job ? _Job->path : Path(); }

void PathSearch::Cancel() const {
  if (_Job) _Job->cancelled = true;
}

Navigation::Navigation() {
  Engine::Current().On(Phase::BeginFrame).Subscribe(this, [this] { _AnswerRequests(); });
}

GridGraph* Navigation::Graph() { return EngineLocal<Navigation>()._Graph.get(); }

void Navigation::SetGraph(std::shared_ptr<GridGraph> graph) { EngineLocal<Navigation>()._Graph = std::move(graph); }

const GridNode* Navigation::Nearest(glm::vec3 point) { return Graph() ? &Graph()->Nearest(point) : nullptr; }

const GridNode* Navigation::Nearest(glm::vec3 point, const NodeConstraint& constraint) {
  return Graph() ? Graph()->Nearest(point, constraint) : nullptr;
}

PathSearch Navigation::RequestPath(Owner owner, PathRequest request, Callback onFound) {
  auto job = std::make_shared<PathJob>(PathJob{{std::move(owner)}, std::move(request), std::move(onFound), {}});
  EngineLocal<Navigation>()._Jobs.push_back(job);
  return PathSearch(std::move(job));
}

Path Navigation::FindPathNow(const PathRequest& request) {
  Navigation& self = EngineLocal<Navigation>();
  return self._Graph ? self._Finder.Find(self._Graph, request) : Path();
}

void Navigation::_AnswerRequests() {
  // The list is emptied before any job runs, so a request made inside a callback lands in the new
  // list and waits for the next frame.
  for (const auto& job : std::exchange(_Jobs, {})) {
    // The callback may well hold its own search, so the job lets go of it.
    const Callback onFound = std::exchange(job->onFound, {});
    if (!job->Listening()) continue;
    Guarded("Path search", [&] { job->path = FindPathNow(job->request); });
    // Set before the callback runs, so that IsDone already holds inside it.
    job->cancelled = true;
    if (onFound) Guarded("Path callback", [&] { onFound(job->path); });
  }
}

}  // namespace farland
