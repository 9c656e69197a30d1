/*
 * Builds an AnimatorController from XML, replacing each name by an index into the parameters or
 * states so that playing needs no text lookups. The order matters: parameters come first, then the
 * names of all states, then their contents, then the transitions, and last the watched flags
 * worked out from all of these. An unknown name or a bad value throws a runtime_error, so Decode
 * never returns a half-read controller.
 */
#include "engine/animation/animator_controller.h"

#include <filesystem>
#include <pugixml.hpp>
#include <stdexcept>

#include "engine/resources/resources.h"
#include "support/strings.h"

namespace farland {
namespace {

// Of several items with the same name the first is found; the later ones cannot be reached by
// name.
template <class T>
std::optional<size_t> IndexByName(const std::vector<T>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return i;
  }
  return std::nullopt;
}

// Turns a failed lookup into an exception that says what was sought, so callers can use the result
// as it is.
template <class T>
T Known(const std::optional<T>& found, std::string_view kind, std::string_view name) {
  if (!found) throw std::runtime_error(fmt::format("unknown {} '{}'", kind, name));
  return *found;
}

// A missing attribute reads as an empty text and so gives no words; repeated spaces add none.
std::vector<std::string> Words(pugi::xml_node node, const char* attribute) {
  return Split(node.attribute(attribute).value(), ' ', EmptyParts::Drop);
}

class ControllerReader {
 public:
  ControllerReader(AnimatorController& controller, const std::string& path) : _Controller(controller), _Path(path) {}

  void Read(pugi::xml_node root) {
    // A parameter without `value` starts at 0.
    for (const pugi::xml_node node : root.children("Parameter")) {
      _Controller.parameters.push_back({node.attribute("name").value(), node.attribute("value").as_float()});
    }
    // Triggers share the list with the parameters and come after them, so a parameter of the same
    // name is found first.
    for (const pugi::xml_node node : root.children("Trigger")) {
      _Controller.parameters.push_back({node.attribute("name").value(), 0, true});
    }
    // The first word gives the x axis and the last the y axis; a single word serves as both.
    if (const std::vector<std::string> axes = Words(root, "facing"); !axes.empty()) {
      _Controller.facing = {ParameterNamed(axes.front()), ParameterNamed(axes.back())};
    }

    // All names first, since a state may lead to a later one.
    for (const pugi::xml_node node : root.children("State"))
      _Controller.states.push_back({node.attribute("name").value()});
    if (_Controller.states.empty()) throw std::runtime_error("an animator needs a state");
    // The same nodes are walked in the same order as above, so the nth node meets the nth state.
    // Nothing may be added to `states` meanwhile, or the iterator would be lost.
    auto state = _Controller.states.begin();
    for (const pugi::xml_node node : root.children("State")) ReadState(node, *state++);
    for (const pugi::xml_node node : root.children("Transition")) ReadTransition(node);
    // Has to follow the transitions, since it collects the parameters that they test.
    for (AnimatorController::State& each : _Controller.states) Watch(each);
  }

 private:
  size_t ParameterNamed(std::string_view name) const {
    return Known(_Controller.FindParameter(name), "parameter", name);
  }
  size_t StateNamed(std::string_view name) const { return Known(_Controller.FindState(name), "state", name); }

  void ReadState(pugi::xml_node node, AnimatorController::State& state) const {
    state.length = node.attribute("length").as_float(1);
    // Written so that NaN is refused too. The Animator divides by the length for its progress and
    // for the rounds of its events.
    if (!(state.length > 0)) throw std::runtime_error(fmt::format("the state '{}' has no length", state.name));
    state.loop = node.attribute("loop").as_bool();
    state.behaviours = Words(node, "behaviours");
    // An attribute that is absent leaves the index unset, while one that is present must name
    // something known.
    if (const pugi::xml_attribute next = node.attribute("next")) state.next = StateNamed(next.value());
    if (const pugi::xml_attribute speed = node.attribute("speed")) state.speed = ParameterNamed(speed.value());
    if (const pugi::xml_attribute phase = node.attribute("phase")) state.phase = ParameterNamed(phase.value());
    for (const pugi::xml_node event : node.children("Event")) {
      state.events.push_back({event.attribute("time").as_float(), event.attribute("name").value()});
    }
    for (const pugi::xml_node frames : node.children("Frames")) ReadFrames(frames, state.book);
  }

  void ReadFrames(pugi::xml_node node, FlipBook& book) const {
    const std::string_view name = node.attribute("facing").as_string("Down");
    const Facing facing = Known(ParseEnum<Facing>(name), "facing", name);
    // A value that parses but is no defined Facing is refused too.
    if (!IsEnumDefined(facing)) throw std::runtime_error(fmt::format("unknown facing '{}'", name));
    // Only whether each picture is there: they are read as they are first shown.
    for (const std::string& key : Words(node, "sprites")) {
      if (!Resources::Has<Sprite>(key)) throw std::runtime_error(fmt::format("the picture '{}' is missing", key));
      book.Add(facing, FlipBook::Page::Named(key));
    }
    // Inline pictures are added after those in `sprites`, wherever they stand in the node.
    for (const pugi::xml_node frame : node.children("Frame")) book.Add(facing, {frame.child_value(), _Path});
  }

  void ReadTransition(pugi::xml_node node) const {
    AnimatorController::Transition transition{StateNamed(node.attribute("to").value())};
    for (const std::string& word : Words(node, "when")) transition.conditions.push_back(ReadCondition(word));

    // Without `from`, the transition starts out leaving every state, its own target included;
    // `except` then takes states away. For the states Idle, Run and Die, no `from` and
    // except="Die" gives true, true, false. A `from` that is present but empty leaves none.
    std::vector<bool> leaves(_Controller.states.size(), !node.attribute("from"));
    for (const std::string& name : Words(node, "from")) leaves[StateNamed(name)] = true;
    for (const std::string& name : Words(node, "except")) leaves[StateNamed(name)] = false;
    for (size_t i = 0; i < leaves.size(); ++i) {
      // Each state gets its own copy, in the order of the file, which decides which transition is
      // tried first.
      if (leaves[i]) _Controller.states[i].transitions.push_back(transition);
    }
  }

  // The `phase` parameter is left out on purpose of the flags: Animator::Show reads it directly
  // each frame, settled or not.
  void Watch(AnimatorController::State& state) const {
    std::vector<bool>& watched = state.watched;
    watched.assign(_Controller.parameters.size(), false);
    for (const AnimatorController::Transition& transition : state.transitions) {
      for (const AnimatorController::Condition& condition : transition.conditions) watched[condition.parameter] = true;
    }
    if (state.speed) watched[*state.speed] = true;
    if (const auto& axes = _Controller.facing) {
      watched[axes->first] = true;
      watched[axes->second] = true;
    }
  }

  // "speed>0.5" tests speed for more than 0.5, and a bare "jump" becomes jump differs from 0. A
  // condition holds no spaces, since Words has already split the attribute at them.
  AnimatorController::Condition ReadCondition(std::string_view text) const {
    const size_t test = text.find_first_of("=<>");
    if (test == std::string_view::npos) return {ParameterNamed(text), '!', 0};
    return {ParameterNamed(text.substr(0, test)), text[test],
            Known(ParseNumber<float>(text.substr(test + 1)), "condition", text)};
  }

  AnimatorController& _Controller;
  // Only referred to, so the path must outlive the reader, as it does within Decode.
  const std::string& _Path;
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Decode(std::string bytes, const std::string& path) {
  pugi::xml_document document;
  // Parsed in place: the document changes `bytes` and points into it, so `bytes` must last as long
  // as the document does.
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(bytes.data(), bytes.size());
  if (!parsed) throw std::runtime_error(parsed.description());

  auto controller = std::make_shared<AnimatorController>();
  controller->name = std::filesystem::path(path).stem().string();
  // Without an Animator root this is a null node with no children, and Read throws for want of a
  // state.
  ControllerReader(*controller, path).Read(document.child("Animator"));
  return controller;
}

std::optional<size_t> AnimatorController::FindParameter(std::string_view parameter) const {
  return IndexByName(parameters, parameter);
}

std::optional<size_t> AnimatorController::FindState(std::string_view state) const { return IndexByName(states, state); }

}  // namespace farland
