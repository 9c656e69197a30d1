#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/flip_book.h"

namespace farland {

// What an Animator plays: parameters, states with their flip-books, and the ways between them. docs/rendering.md
// describes the file. Parameters and states refer to each other by index.
struct AnimatorController {
  struct Parameter {
    std::string name;
    float initial = 0;
    bool trigger = false;
  };

  struct Event {
    float time;
    std::string name;
  };

  struct Condition {
    size_t parameter;
    char test;  // '=', '<', '>', or '!' for "differs from"
    float value;
  };

  struct Transition {
    size_t target;
    std::vector<Condition> conditions;
  };

  struct State {
    std::string name;
    float length = 1;  // seconds
    bool loop = false;
    std::optional<size_t> next;   // the state that follows when it has played through
    std::optional<size_t> speed;  // the parameter that multiplies its pace
    std::optional<size_t> phase;  // the parameter that chooses its page in place of time
    std::vector<std::string> behaviours;
    std::vector<Event> events;
    std::vector<Transition> transitions;  // the first that holds is taken
    // The parameters that its transitions test, its speed and the facing: an animator at rest in this state looks
    // again only when one of these changes.
    std::vector<bool> watched;
    FlipBook book;
  };

  static constexpr std::array kExtensions{".animator"};
  static std::shared_ptr<AnimatorController> Decode(std::string bytes, const std::string& path);

  std::optional<size_t> FindParameter(std::string_view parameter) const;
  std::optional<size_t> FindState(std::string_view state) const;

  // The file's name without folder and extension.
  std::string name;
  std::vector<Parameter> parameters;
  std::vector<State> states;  // never empty; the first is where it starts
  // The two parameters that hold the direction on the screen.
  std::optional<std::pair<size_t, size_t>> facing;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace farland
