/*
 * Keeps one offered answer for each kind of thing in a table local to the engine, and looks a
 * control up by calling the answer for its kind.
 */
#include "ui/framework/shown_control.h"

#include <map>
#include <utility>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "foundation/offered.h"

namespace farland {
namespace {

struct ShowingAnswers {
  std::map<Showing, Offered<ShowingAnswer>> answers;
};

}  // namespace

void AnswerShowing(Owner owner, Showing what, ShowingAnswer answer) {
  EngineLocal<ShowingAnswers>().answers[what].Set(std::move(owner), std::move(answer));
}

Ref<SceneObject> ControlShowing(Showing what, int32_t index) {
  const auto& answers = EngineLocal<ShowingAnswers>().answers;
  const auto found = answers.find(what);
  // Null both when the kind was never offered and when its offer no longer stands.
  const ShowingAnswer* answer = found == answers.end() ? nullptr : found->second.Get();
  return answer ? (*answer)(index) : nullptr;
}

}  // namespace farland
