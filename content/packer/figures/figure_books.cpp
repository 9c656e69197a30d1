/*
 * Draws the figures and writes the files that their books ask for. PoseFigures reads the sources
 * and, through the cache, has MakeFigures load them all into one library before the first figure
 * is assembled. Each figure then goes through a BookMaker for each of its books, which adds to one
 * shared set of files and one shared list of event times. That list becomes a file of its own at
 * the end, the only one that goes to BuiltIn and not to Bundled.
 */
#include <algorithm>
#include <sstream>

#include "content/packer/figures/figure_painter.h"
#include "content/packer/steps.h"
#include "foundation/string_compression.h"
#include "support/json.h"
#include "support/strings.h"

namespace farland {
namespace {

constexpr std::string_view kSourceFolder = "figures";
constexpr std::string_view kEventTimesFile = "unitanievent.bytes";

// The side views are turned a little toward the viewer, which shows more of the face. The left ones are mirrored.
const std::map<std::string, float> kHeadings = {
    {"Up", 0}, {"UpRight", 48}, {"Right", 102}, {"DownRight", 142}, {"Down", 180}};

std::string Print(pugi::xml_node node) {
  std::ostringstream stream;
  node.print(stream, "", pugi::format_raw);
  return stream.str();
}

// Makes the files of one book for one figure.
class BookMaker {
 public:
  BookMaker(const Figure& figure, pugi::xml_node book) : _Figure(figure), _Book(book) {}

  void Make(FileSet& files, Json& eventTimes) const {
    for (const pugi::xml_node output : _Book.children()) {
      // A file name should hold {name} or {key}: under a plain one, each figure would replace the
      // file of the figure before.
      const std::string file = Named(output.attribute("file").value());
      const std::string_view tag = output.name();
      if (tag == "Animator") {
        files[file] = MakeAnimator(output);
        // The name is always there, so more than one entry means that some state has a "record".
        if (Json times = EventTimes(output, BundleNameOf(file)); times.size() > 1)
          eventTimes.push_back(std::move(times));
      } else if (tag == "Picture") {
        files[file] = Draw(output, "idle", 0, output.attribute("heading").as_float(180));
      } else {
        // Any other output is a template: its first child is copied as text, with the marks filled
        // in.
        files[file] = Named(Print(output.first_child()));
      }
    }
  }

 private:
  std::string Named(const std::string& text) const {
    // The kind "hero" and the name "Knight" give the key "hero_Knight".
    return Replace(Replace(text, "{name}", _Figure.name), "{key}", _Figure.kind + '_' + _Figure.name);
  }

  std::string Draw(pugi::xml_node output, const std::string& pose, float time, float heading) const {
    const float scale = output.attribute("scale").as_float(1);
    std::optional<Sketch::Frame> frame;
    if (output.attribute("size")) {
      // The pivot is where the figure's origin lies in the picture. A pivot of "50 90" and a size
      // of "100 100" at scale 2 give a frame from -100, -180 that measures 200 by 200.
      frame = {-glm::vec2(ReadVector(output.attribute("pivot"))) * scale,
               glm::vec2(ReadVector(output.attribute("size"))) * scale};
    }
    const Shot shot{pose,
                    time,
                    heading,
                    output.attribute("pitch").as_float(20),
                    scale * (frame ? _Figure.zoom : _Figure.detail),
                    output.attribute("focus").value()};
    return PaintFigure(_Figure, shot).ToSvg(frame);
  }

  std::string MakeAnimator(pugi::xml_node output) const {
    pugi::xml_document document;
    // Works on a copy, since the book's node is shared by all figures and must not gather their
    // frames.
    pugi::xml_node animator = document.append_copy(output);
    for (pugi::xml_node state : animator.children("State")) {
      for (const std::string& facing : ReadWords(output.attribute("facings"))) AddFrames(state, output, facing);
    }
    return Print(animator);
  }

  void AddFrames(pugi::xml_node state, pugi::xml_node output, const std::string& facing) const {
    if (!kHeadings.contains(facing)) throw std::runtime_error("cannot draw the facing " + facing);
    // A heading on the animator replaces that of every facing.
    const float heading = output.attribute("heading").as_float(kHeadings.at(facing));
    // A state without a pose shows the one that bears its own name.
    const std::string pose = state.attribute("pose").as_string(state.attribute("name").value());
    const int count = state.attribute("frames").as_int(1);
    // A loop leaves out its end, which is its beginning.
    const float last = static_cast<float>(std::max(state.attribute("loop").as_bool() ? count : count - 1, 1));

    pugi::xml_node frames = state.append_child("Frames");
    frames.append_attribute("facing") = facing.c_str();
    // Four frames fall at 0, 1/3, 2/3 and 1, or in a loop at 0, 1/4, 1/2 and 3/4. A single frame
    // falls at 0, as `last` is never below 1.
    for (int i = 0; i < count; ++i) {
      frames.append_child("Frame")
          .append_child(pugi::node_cdata)
          .set_value(Draw(output, pose, i / last, heading).c_str());
    }
  }

  static Json EventTimes(pugi::xml_node animator, const std::string& name) {
    Json times = {{"name", name}};
    for (const pugi::xml_node state : animator.children("State")) {
      // Two states with the same record share one entry, and the later one stands.
      if (const pugi::xml_attribute record = state.attribute("record")) {
        times[record.value()] = {{"eventTime", state.attribute("hit").as_double()},
                                 {"clipLength", state.attribute("length").as_double()}};
      }
    }
    return times;
  }

  const Figure& _Figure;
  pugi::xml_node _Book;
};

FileSet MakeFigures(PackContext& context, const FileSet& sources) {
  FigureLibrary library;
  // Wraps each source and each figure on its own, so that an error is reported under its name.
  // Files finished before the error stay in the set.
  const auto attempt = [&](std::string_view origin, const auto& work) {
    try {
      work();
    } catch (const std::exception& error) {
      context.Refuse(fmt::format("{}/{}", kSourceFolder, origin), "{}", error.what());
    }
  };
  // Definitions may refer to other files, so no figure is assembled until this loop is done.
  for (const auto& source : sources) attempt(source.first, [&] { library.Add(source.second); });

  FileSet files;
  Json eventTimes = Json::array();
  for (const pugi::xml_node node : library.All("Figure")) {
    attempt(node.attribute("name").value(), [&] {
      const Figure figure = library.Assemble(node);
      for (const std::string& book : figure.books)
        BookMaker(figure, library.Require("Book", book)).Make(files, eventTimes);
    });
  }
  files[std::string(kEventTimesFile)] = StringCompressionHelper::Compress(WriteJson(eventTimes));
  return files;
}

}  // namespace

void PoseFigures(PackContext& context, Package& package) {
  const FileSet sources = context.Read(kSourceFolder);
  if (sources.empty()) return;
  std::string everything;
  // The cache is asked with all paths and texts, so that renaming a file counts as a change just
  // as editing it does.
  for (const auto& [path, text] : sources) everything += path + text;
  for (auto& [path, bytes] : context.Cached(everything, [&] { return MakeFigures(context, sources); })) {
    context.Add(path == kEventTimesFile ? package.BuiltIn : package.Bundled, path, std::move(bytes), kSourceFolder);
  }
}

}  // namespace farland
