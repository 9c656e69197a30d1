#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "tests/harness/source_scan.h"

// Every component that the game registers is placed by a layout or made by its code, unless its registration says why
// it is kept: one built and left unwired fails here.
namespace farland {
namespace {

// Components that others are placing now. Each must still be unplaced, so that the list empties as they land.
const std::set<std::string, std::less<>> kBeingPlaced = {};

struct Registration {
  std::string name;
  std::string where;
};

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string_view IdentifierAt(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && IdentifierChar(text[end])) ++end;
  return text.substr(at, end - at);
}

std::string_view IdentifierBefore(std::string_view text, size_t end) {
  size_t at = end;
  while (at > 0 && IdentifierChar(text[at - 1])) --at;
  return text.substr(at, end - at);
}

bool WordStart(std::string_view text, size_t at) { return at == 0 || !IdentifierChar(text[at - 1]); }

// Calls `found(offset after the needle)` for each place where `needle` stands.
template <class F>
void ForEach(std::string_view text, std::string_view needle, F found) {
  for (size_t at = text.find(needle); at != std::string_view::npos; at = text.find(needle, at + 1)) found(at);
}

// The registrations of components and state behaviours, and apart those kept.
struct Registrations {
  std::vector<Registration> held;
  std::set<std::string, std::less<>> kept;
};

Registrations Registered(const std::vector<SourceFile>& code) {
  Registrations found;
  for (const SourceFile& file : code) {
    const std::string_view text = file.text;
    for (const std::string_view macro : {"FARLAND_COMPONENT(", "FARLAND_STATE_BEHAVIOUR(", "FARLAND_KEPT_COMPONENT("}) {
      ForEach(text, macro, [&](size_t at) {
        if (at > 0 && IdentifierChar(text[at - 1])) return;
        const size_t line = text.rfind('\n', at) + 1;
        if (text.substr(line, 7) == "#define") return;
        const size_t start = text.find_first_not_of(" \n", at + macro.size());
        const std::string name(IdentifierAt(text, start));
        if (macro != "FARLAND_KEPT_COMPONENT(") return found.held.push_back({name, file.Where(at)});
        const size_t why = text.find_first_not_of(" ,\n", start + name.size());
        EXPECT_TRUE(why != std::string_view::npos && text.substr(why, 2) != "\"\"" && text[why] == '"')
            << file.Where(at) << ": a kept component says why, in words";
        found.kept.insert(name);
      });
    }
  }
  return found;
}

// The names that layout text places: its tags, and the words of `component` and `behaviours`.
void CollectPlaced(std::string_view xml, std::set<std::string, std::less<>>& placed) {
  ForEach(xml, "<", [&](size_t at) {
    const std::string_view tag = IdentifierAt(xml, at + 1);
    const size_t end = at + 1 + tag.size();
    if (!tag.empty() && end < xml.size() &&
        (std::isspace(static_cast<unsigned char>(xml[end])) || xml[end] == '/' || xml[end] == '>')) {
      placed.emplace(tag);
    }
  });
  for (const Attribute& attribute : Attributes(xml)) {
    if (attribute.name != "component" && attribute.name != "behaviours") continue;
    const std::string_view words = attribute.value;
    for (size_t at = 0; at < words.size();) {
      const size_t end = std::min(words.find(' ', at), words.size());
      if (end > at) placed.emplace(words.substr(at, end - at));
      at = end + 1;
    }
  }
}

// What code makes by itself: an object's `Add` or `GetOrAdd`, a singleton made or made on demand, a session's store,
// a layout node that it builds.
std::set<std::string, std::less<>> CodeMakes(const std::vector<SourceFile>& code) {
  std::set<std::string, std::less<>> made;
  std::set<std::string, std::less<>> onDemand;
  std::set<std::string, std::less<>> instances;
  for (const SourceFile& file : code) {
    const std::string_view text = file.text;
    std::set<std::string, std::less<>> makers;
    ForEach(text, "Add<", [&](size_t at) {
      const std::string_view name = IdentifierAt(text, at + 4);
      if (text.substr(at + 4 + name.size(), 2) != ">(") return;
      made.emplace(name);
      // A template's parameter: `template <class Marker> Marker& MakeMarker(...)` makes what each call names.
      const size_t header = text.rfind("template <class " + std::string(name) + ">", at);
      if (header == std::string_view::npos) return;
      const size_t open = text.find('(', header);
      if (open < at) makers.emplace(IdentifierBefore(text, open));
    });
    for (const std::string& maker : makers) {
      ForEach(text, maker + "<", [&](size_t at) {
        if (WordStart(text, at)) made.emplace(IdentifierAt(text, at + maker.size() + 1));
      });
    }
    // A singleton that makes itself where it is asked for: `return MakeInstance();` in a function of its own, whose
    // definition starts a line (`MasterPool& MasterPool::instance() {`).
    ForEach(text, "return MakeInstance();", [&](size_t at) {
      for (size_t line = text.rfind('\n', at); line != std::string_view::npos && line > 0;
           line = text.rfind('\n', line - 1)) {
        if (IdentifierChar(text[line + 1]) && text.substr(line + 1, 9) != "namespace") {
          const size_t scope = text.find("::", line);
          if (scope < at) made.emplace(IdentifierBefore(text, scope));
          return;
        }
      }
    });
    ForEach(text, "::MakeInstance(", [&](size_t at) { made.emplace(IdentifierBefore(text, at)); });
    ForEach(text, "FARLAND_SESSION_STORE(", [&](size_t at) { made.emplace(IdentifierAt(text, at + 22)); });
    ForEach(text, "::Instance(", [&](size_t at) { instances.emplace(IdentifierBefore(text, at)); });
    ForEach(text, " : public MonoSingleton", [&](size_t at) { onDemand.emplace(IdentifierBefore(text, at)); });
    ForEach(text, "\"component\", \"", [&](size_t at) { made.emplace(IdentifierAt(text, at + 14)); });
  }
  for (const std::string& name : instances) {
    if (onDemand.contains(name)) made.insert(name);
  }
  return made;
}

TEST(PlacedComponents, EveryRegisteredComponentIsPlacedOrMadeOrSaysWhyItIsKept) {
  const std::vector<SourceFile> code = ReadSources("src", {".h", ".cpp"});
  std::set<std::string, std::less<>> placed;
  for (const SourceFile& file : ReadSources("content", {".xml", ".animator"})) CollectPlaced(file.text, placed);
  // Layouts that code writes: the packer's scenes of the maps, and the game's own few.
  std::vector<SourceFile> writers = ReadSources("content/packer", {".h", ".cpp"});
  writers.insert(writers.end(), code.begin(), code.end());
  for (const SourceFile& file : writers) {
    for (const Literal& literal : StringLiterals(file.text)) {
      if (literal.value.find('<') != std::string::npos || literal.value.find("component=") != std::string::npos) {
        CollectPlaced(literal.value, placed);
      }
    }
  }

  const std::set<std::string, std::less<>> made = CodeMakes(code);
  const Registrations registrations = Registered(code);
  ASSERT_GT(registrations.held.size(), 100u);
  std::string unplaced;
  std::set<std::string, std::less<>> listed;
  for (const Registration& registration : registrations.held) {
    if (placed.contains(registration.name) || made.contains(registration.name)) continue;
    listed.insert(registration.name);
    if (kBeingPlaced.contains(registration.name)) continue;
    unplaced += "\n  " + registration.name + ", registered at " + registration.where;
  }
  if (!unplaced.empty()) {
    ADD_FAILURE() << "registered, but placed by no layout and made by no code (place them, or register them with "
                     "FARLAND_KEPT_COMPONENT and the reason):"
                  << unplaced;
  }
  for (const std::string& name : kBeingPlaced) {
    EXPECT_TRUE(listed.contains(name)) << name << " is placed now, or gone: take it off the list";
  }
}

}  // namespace
}  // namespace farland
