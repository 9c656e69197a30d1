#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "data/tables/animation_event_times.h"
#include "rules/entity_enums.h"

// The clips of a figure by state and facing, from which tools build its animator. The running game plays only the
// animator.
namespace farland {

// The key of one clip for each facing; empty for none.
class DiagonalAniClip {
 public:
  // Anything that is no facing stands for UpLeft.
  const std::string& Get(Direction dir) const { return _Clips[Slot(dir)]; }
  void Set(std::string clip, Direction dir) { _Clips[Slot(dir)] = std::move(clip); }
  // A townsperson's set begins with Down instead.
  bool HasClip(Direction first = Direction::Up) const { return !Get(first).empty(); }
  void FillEmptyAsset(std::string clip) {
    for (std::string& slot : _Clips) {
      if (slot.empty()) slot = clip;
    }
  }

 private:
  static size_t Slot(Direction dir) { return std::min(static_cast<size_t>(dir), size_t{7}); }

  std::array<std::string, 8> _Clips;
};

struct UnitAnimationData {
  enum class State { Default, Idle, Walk, Run, Damaged, Death, Attack, Buff, Skill, Max };

  static constexpr float RUN_STATE_MOVE_SPEED = 0.2f;

  // Null for a state without clips. Asking for an attack variant adds it.
  DiagonalAniClip* Get(State state, size_t subIndex = 0) {
    switch (state) {
      case State::Idle: return &idle;
      case State::Walk: return &walk;
      case State::Run: return &run;
      case State::Damaged: return &damaged;
      case State::Death: return &death;
      case State::Buff: return &buff;
      case State::Skill: return &skill;
      case State::Attack: attack.resize(std::max(attack.size(), subIndex + 1)); return &attack[subIndex];
      default: return nullptr;
    }
  }

  DiagonalAniClip idle, walk, run, damaged, death, buff, skill;
  std::deque<DiagonalAniClip> attack;
  AnimationEventTimes eventTime;
};

struct NPCAnimationData {
  enum class State { Idle, SpecialMotion, Walk, Max };

  DiagonalAniClip* Get(State state) {
    switch (state) {
      case State::Idle: return &idle;
      case State::SpecialMotion: return &specialMotion;
      case State::Walk: return &walk;
      default: return nullptr;
    }
  }
  // Most townsfolk are drawn from the front only.
  void FillEmptyClips() {
    for (DiagonalAniClip* clips : {&idle, &specialMotion}) clips->FillEmptyAsset(clips->Get(Direction::Down));
  }

  DiagonalAniClip idle, walk, specialMotion;
};

struct PetAnimationData {
  enum class State { Idle, SpecialMotion, Walk, Skill, Max };

  static constexpr float RUN_STATE_MOVE_SPEED = 3;

  DiagonalAniClip* Get(State state) {
    switch (state) {
      case State::Idle: return &idle;
      case State::SpecialMotion: return &specialMotion;
      case State::Walk: return &walk;
      case State::Skill: return &skill;
      default: return nullptr;
    }
  }

  DiagonalAniClip idle, specialMotion, walk, skill;
  AnimationEventTime eventTime;
};

}  // namespace farland
