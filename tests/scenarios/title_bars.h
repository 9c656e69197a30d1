#pragma once

#include <set>
#include <string>
#include <vector>

namespace farland {

// Of every unit on the screen with a title bar, what a player would miss or misread, told as she sees it ("Dario's
// name is not drawn"); none where each shows what its style shows, each by its own unit. Measured from where the
// camera shows each unit's feet and from the height that a bar raises its name to, worked out here from the unit's
// figure and its table row, never from the client's own placing:
// - the name, the bars, the party number and the marks that the unit's style shows are drawn, and the balloon of each
//   unit in `speaking` (those whose line said in chat still stands);
// - each name stands at its height over its unit, or lifted over the names that would cover it there, in the column
//   over the units that stand together, and on none of them;
// - its bars under it, its marks over it, its balloon over it and the names under it, with its tail over its unit,
//   stacked with the others over the column and on none of them, its line whole; where the column's lines said in chat
//   find no room over it under the screen's top, over its players' names, on the townsfolk's;
// - two lines said in chat never one over the other, and a townsman's idle line faded out only where it would cover
// one.
std::vector<std::string> TitleBarsAstray(const std::set<std::string>& speaking = {});

}  // namespace farland
