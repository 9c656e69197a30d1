/*
 * Builds three lists of rich-text faces once, in the constructor, and plays one of them in an
 * endless routine that writes each frame to a label. The mode selects the list, and it is read
 * again only when a list has run out.
 */
#include "tools/cute_fake.h"

#include "engine/canvas/text.h"
#include "engine/scene/layout.h"

namespace farland {

FARLAND_KEPT_COMPONENT(CuteFake, "a developer's tool, put by hand on a scene of one's own");

namespace {

std::string Eye(std::string_view colour) { return "<color=" + std::string(colour) + ">'</color>"; }

std::string Face(std::string_view gap, std::string_view left = "red", std::string_view right = "red") {
  return "(" + Eye(left) + std::string(gap) + "ㅅ" + Eye(right) + ")";
}

std::string BigEyes(int size) {
  const std::string eye = "<color=red><size=" + std::to_string(size) + ">'</size></color>";
  return "(" + eye + "  ㅅ" + eye + ")";
}

}  // namespace

CuteFake::CuteFake()
    : anims1{"('ㅅ')", "(lㅅl)", "(│ㅅ│)", "(lㅅl)", "('ㅅ')"},
      anims2{Face(""), Face(" "), Face("  ", "blue", "blue"), Face("  "), Face(" ")} {
  // The stare is 2 opening frames, 7 still ones and 3 runs of 10 sizes, 39 in all, or about 3.9 s
  // at 0.1 s each.
  anims3 = {Face(""), Face(" ")};
  for (int i = 0; i < 7; ++i) anims3.push_back(Face("  "));
  for (int run = 0; run < 3; ++run) {
    for (const int size : {37, 39, 41, 43, 45, 45, 43, 41, 39, 37}) anims3.push_back(BigEyes(size));
  }
}

void CuteFake::Configure(LayoutReader& layout) {
  layout.Read("v", v);
  layout.Read("mode", mode);
}

void CuteFake::OnCreate() {
  // A label named in the layout wins over the Text on the same object.
  if (!v) v = Object().Get<Text>();
  StartRoutine(Animate());
}

void CuteFake::Change() { mode = mode == Mode::Idle ? Mode::Troll : mode == Mode::Troll ? Mode::BigEye : Mode::Idle; }

const std::vector<std::string>& CuteFake::FramesOf(Mode which) const {
  switch (which) {
    case Mode::Troll: return anims2;
    case Mode::BigEye: return anims3;
    case Mode::Idle: break;
  }
  return anims1;
}

Routine CuteFake::Animate() {
  for (;;) {
    // The list is copied at the start of a pass, so a call to Change during it shows only in the
    // next pass.
    play = FramesOf(mode);
    for (const std::string& frame : play) {
      if (v) v->SetText(frame);
      co_await Seconds(kFrameSeconds);
    }
    // Yields even if the list was empty; without it such a pass would loop forever within one
    // frame.
    co_await NextFrame();
  }
}

}  // namespace farland
