#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "benchmarks/figure.h"
#include "engine/canvas/scroll_view.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"

// The frames of a list that scrolls to and fro, and the figure that sets a long list against a short one.
namespace farland {

// Whole frames, up to the finished triangles, in milliseconds, while the middle of `view` swings back and forth by
// `unitsPerFrame`: fast enough that every frame refills a row. The first two swings fill the caches and do not count.
inline std::vector<double> SwingFrames(Engine& engine, ScrollView& view, const std::string& part, int frames,
                                       float unitsPerFrame, int framesOneWay = 80) {
  std::vector<double> times;
  for (int frame = 0; frame < framesOneWay * 2 + frames; ++frame) {
    const int swing = std::abs(frame % (2 * framesOneWay) - framesOneWay) - framesOneWay / 2;
    view.SetPosition({0, view.MaxPosition().y / 2 + static_cast<float>(swing) * unitsPerFrame});
    const double time = Timed(part.c_str(), [&] {
      engine.Tick(1 / 60.0);
      Screen::Compose();
    });
    if (frame >= framesOneWay * 2) times.push_back(time);
  }
  return times;
}

// Rounds of the short and the long list in turn, so that the machine's drift falls on both alike. Reports
// "<name>_<short>_frame_ms", "<name>_<long>_frame_ms" and "<name>_<long>_vs_<short>". `measure(count, frames)` gives
// the frames of one list of `count` rows.
inline void ReportLongAgainstShort(const std::string& name, int shortCount, int longCount, int frames,
                                   const std::function<std::vector<double>(int count, int frames)>& measure) {
  const int rounds = CountsInstructions() ? 1 : 5;
  if (CountsInstructions()) frames = 20;
  std::vector<double> shortTimes, longTimes;
  for (int round = 0; round < rounds; ++round) {
    for (const double time : measure(shortCount, frames)) shortTimes.push_back(time);
    for (const double time : measure(longCount, frames)) longTimes.push_back(time);
  }
  const std::string shortName = name + "_" + std::to_string(shortCount),
                    longName = name + "_" + std::to_string(longCount);
  ReportFigure(shortName + "_frame_ms", Median(shortTimes));
  ReportFigure(longName + "_frame_ms", Median(longTimes));
  ReportFigure(longName + "_vs_" + std::to_string(shortCount), Median(longTimes) / Median(shortTimes));
}

}  // namespace farland
