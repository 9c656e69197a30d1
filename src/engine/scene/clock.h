#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace farland {

enum class TimeKind { Scaled, Unscaled };

// The only source of time for the game. It moves when the engine ticks, so a test never has to sleep.
class Clock {
 public:
  using WallTime = std::chrono::system_clock::time_point;

  // Seconds from the engine's start to the start of this frame.
  static double Now(TimeKind kind = TimeKind::Scaled);
  static double UnscaledNow() { return Now(TimeKind::Unscaled); }
  // The length of this frame; inside a fixed step, of that step.
  static float Delta(TimeKind kind = TimeKind::Scaled);
  static float UnscaledDelta() { return Delta(TimeKind::Unscaled); }
  // Forgives the rounding of summed frames: fifty frames of 0.02 s do reach 1 s.
  static bool Reached(double time, TimeKind kind) { return Now(kind) + 1e-6 >= time; }
  static int64_t Frame();

  static float Scale();
  static void SetScale(float scale);
  static float FixedDelta();
  static void SetFixedDelta(float seconds);

  // The wall clock and the local zone's lead on it. Safe from any thread, and without an engine.
  static WallTime UtcNow();
  static std::chrono::seconds UtcOffset();

 private:
  friend class Engine;

  static void Reset(std::optional<WallTime> wallStart, std::chrono::seconds utcOffset);
  static void BeginFrame(double seconds);
  // True while another fixed step is due in this frame.
  static bool NextFixedStep();
};

}  // namespace farland
