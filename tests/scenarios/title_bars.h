#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/geometry.h"

namespace farland {

class Unit2D;

// Where a unit's name stands by its height alone, on the screen, y up: its bar at the camera's picture of the unit's
// feet, its name raised (100 + k × the figure's height + the row's name height) × 1.15 canvas units over them, k 25
// while its bars show and 5 otherwise. Worked out here, never read from the client's placing. Nothing for a unit
// without a bar.
std::optional<Rect> NameByItsHeight(const Unit2D& unit);

// Watches the title bars frame by frame as a player sees them, each unit measured from where the camera shows its feet
// and from the height that its bar raises its name to (NameByItsHeight), and tells what she would miss or misread, in
// her words ("Bobby's name stands between Anna's balloon and her name"):
// - what each unit's style shows is drawn: its name, bars, party number and marks; the balloon of each unit that
//   `Look` is told speaks, and every balloon that its bar holds (a townsman's idle line too), none faded for want of
//   room;
// - each name stands by its unit and at its height, or lifted onto what it would cover there; a column comes down only
//   where its top would leave the screen, and a unit above the screen's top keeps its name above it, off the screen;
// - no two names' letters cover each other, and a column's order holds while nobody in it moves;
// - under every balloon's tail the first name is its speaker's, with no other name, mark or balloon between them, and
//   the balloon holds the whole line said; an emotion shown with a balloon stands over it.
class TitleBarWatch {
 public:
  // Looks at the frame: `speaking` names each unit whose line said in chat stands now, with the line. Gives what
  // stands astray in it.
  const std::vector<std::string>& Look(const std::map<std::string, std::string>& speaking = {});

  // What stood astray at any frame looked at, each once: since when, how far then, and at how many frames.
  std::vector<std::string> Told() const;
  // Whose emotions stood with their balloons at some frame.
  const std::vector<std::string>& EmotedWhileSpeaking() const { return _Emoted; }
  // Whose balloons were drawn at some frame, a townsman's idle lines among them.
  const std::vector<std::string>& Spoke() const { return _Spoke; }

 private:
  struct Fault {
    double since = 0;
    int frames = 0;
    std::string far;
  };
  struct Order {
    Vec2 feet[2];
    bool firstLower = false;
  };
  std::vector<std::string> _Now;
  std::map<std::string, Fault> _Faults;
  std::map<std::pair<std::string, std::string>, Order> _Orders;
  std::vector<std::string> _Emoted, _Spoke;
  int _Frames = 0;
  double _Start = -1;
};

// What stands astray in this frame alone.
std::vector<std::string> TitleBarsAstray(const std::map<std::string, std::string>& speaking = {});

}  // namespace farland
