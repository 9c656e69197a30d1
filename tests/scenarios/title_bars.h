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
// - what each unit's style shows is drawn, or stands over the screen's top: its name, bars, party number and marks;
//   the balloon of each unit that `Look` is told speaks, and every balloon that its bar holds, none faded for want of
//   room, but past the 24 plates that a crowd stacks, all drawn, a name that at its height would come on another's is
//   left out, never a speaker's, her own or her party's;
//   and a townsman who talks by himself says a line within the longest that he may stay silent;
// - each name stands at its height, never under it nor under its unit's feet, however near the screen's top, or
//   lifted onto the letters, balloon, emotion or marks of a unit before it in its column (its feet nearer the
//   screen's bottom, or level with a lower id) that it or its plate would cover there, and onto no unit's figure that
//   its height leaves clear; a name is never lifted for another's marks alone, which hold no letters;
// - no two names' letters cover each other;
// - under every balloon's tail the first name is its speaker's, with no other name, mark or balloon between them; the
//   balloon holds the whole line said and covers neither its own name nor its marks; an emotion shown with a balloon
//   stands over it.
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
  struct Idle {
    float due = 0;
    double since = 0;  // the last frame at which he spoke or stood off the screen
    std::optional<double> missed;
  };
  std::map<std::string, Idle> _Idle;
  std::vector<std::string> _Now;
  std::map<std::string, Fault> _Faults;
  std::vector<std::string> _Emoted, _Spoke;
  int _Frames = 0;
  double _Start = -1;
};

// What stands astray in this frame alone.
std::vector<std::string> TitleBarsAstray(const std::map<std::string, std::string>& speaking = {});

}  // namespace farland
