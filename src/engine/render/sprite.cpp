#include "engine/render/sprite.h"

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <stdexcept>

#include "engine/render/atlas.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout_reader.h"
#include "support/log.h"
#include "support/numeric.h"
#include "support/strings.h"
#include "support/text_format.h"

namespace farland {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

void ApplyShade(Bitmap& bitmap, Shade shade) {
  if (shade == Shade::Normal) return;
  for (Pixel& pixel : bitmap.pixels) {
    const int level = shade == Shade::Silhouette ? 255 : (pixel.r * 77 + pixel.g * 150 + pixel.b * 29) >> 8;
    pixel.r = pixel.g = pixel.b = static_cast<uint8_t>(level);
  }
}

float BigEndianAt(std::string_view bytes, size_t offset) {
  uint32_t value = 0;
  for (const char byte : bytes.substr(offset, 4)) value = value << 8 | static_cast<uint8_t>(byte);
  return static_cast<float>(value);
}

Bitmap PaintSoftDot() {
  constexpr int kSize = 32;
  Bitmap bitmap(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float distance = glm::length((Vec2(x, y) + 0.5f) / (kSize / 2.f) - 1.f);
      bitmap.At(x, y) = Pixel::From(kWhite.WithAlpha(1 - glm::smoothstep(0.25f, 1.f, distance)));
    }
  }
  return bitmap;
}

// From `at`, past the first `end`; npos when there is none.
size_t SkipPast(std::string_view text, size_t at, std::string_view end) {
  const size_t found = text.find(end, at);
  return found == std::string_view::npos ? found : found + end.size();
}

// From `at`, the first `end` outside quotes; npos when there is none, or when `stop` comes first.
size_t FindUnquoted(std::string_view text, size_t at, char end, char stop = '\0') {
  for (char quote = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == end) {
      return at;
    } else if (c == stop) {
      break;
    }
  }
  return std::string_view::npos;
}

struct SvgHead {
  std::string text;
  size_t rootBegin = 0, rootEnd = 0;  // the root's start tag, in the picture and in `text` alike
};

// The picture up to its root's start tag, closed after it, which is all its header needs: the body, most of the bytes,
// is left to the rasteriser. Empty where what comes before the root is not of the plain kinds known here (a byte order
// mark, white space, a declaration or instruction, comments, a doctype without its own subset), or where the root is
// not <svg> or its tag is cut: the whole text is then read, and refused as before.
SvgHead SvgHeaderPart(std::string_view text) {
  size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (;;) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos || text[at] != '<') return {};
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("<?")) {
      at = SkipPast(text, at + 2, "?>");
    } else if (rest.starts_with("<!--")) {
      at = SkipPast(text, at + 4, "-->");
    } else if (rest.starts_with("<!DOCTYPE")) {
      at = FindUnquoted(text, at, '>', '[');
      if (at != std::string_view::npos) ++at;
    } else {
      break;
    }
    if (at == std::string_view::npos) return {};
  }
  constexpr std::string_view kRoot = "<svg";
  if (!text.substr(at).starts_with(kRoot) || at + kRoot.size() >= text.size()) return {};
  if (std::string_view(" \t\r\n/>").find(text[at + kRoot.size()]) == std::string_view::npos) return {};
  const size_t end = FindUnquoted(text, at + kRoot.size(), '>');
  if (end == std::string_view::npos) return {};
  SvgHead head{std::string(text.substr(0, end + 1)), at, end + 1};
  if (text[end - 1] != '/') head.text += "</svg>";
  return head;
}

// Whether the rasteriser reads the length as the header does: a number, in pixels or another absolute unit, with no
// white space about it. A relative one (a percentage, em, ex), or one with white space before or after, it reads as
// none.
bool RasterisedAsRead(std::string_view length) {
  if (TrimView(length).size() != length.size()) return false;
  const size_t unit = length.find_first_not_of("+-.0123456789eE \t\r\n");
  if (unit == std::string_view::npos) return true;
  constexpr std::array<std::string_view, 6> kAbsolute{"px", "pt", "pc", "mm", "cm", "in"};
  return std::ranges::find(kAbsolute, TrimView(length.substr(unit))) != kAbsolute.end();
}

// The rasteriser ends a tag at any '>', even one quoted in a value, takes the last of repeated attributes where the
// header takes the first, and refuses a picture whose width or height it reads as none, keeping what it made of it.
// Such a root's start tag is written anew for it: each attribute once, every value quoted alike with its '<' and '>'
// escaped, and the width and height as the header read them. Empty where the tag needs none of that.
std::string RootTagForRasteriser(std::string_view tag, const pugi::xml_node& root, Vec2 size) {
  std::set<std::string_view> names;
  bool repeated = false;
  for (const pugi::xml_attribute attribute : root.attributes()) repeated |= !names.insert(attribute.name()).second;
  if (!repeated && tag.find_first_of("<>", 1) + 1 == tag.size() && RasterisedAsRead(root.attribute("width").value()) &&
      RasterisedAsRead(root.attribute("height").value())) {
    return {};
  }
  std::string written = "<svg";
  names.clear();
  for (const pugi::xml_attribute attribute : root.attributes()) {
    const std::string_view name = attribute.name();
    if (!names.insert(name).second) continue;
    std::string value = name == "width"    ? FormatNumber(size.x)
                        : name == "height" ? FormatNumber(size.y)
                                           : attribute.value();
    value = Replace(Replace(Replace(value, "\"", "&quot;"), "<", "&lt;"), ">", "&gt;");
    written += fmt::format(" {}=\"{}\"", name, value);
  }
  return written + (tag.ends_with("/>") ? "/>" : ">");
}

struct StockSprites {
  SpritePtr softDot = Sprite::FromBitmap(PaintSoftDot());
};

}  // namespace

std::shared_ptr<Sprite> Sprite::Decode(std::string bytes, const std::string& path) {
  auto sprite = std::make_shared<Sprite>();
  sprite->_Path = path;
  if (bytes.starts_with(kPngSignature)) {
    sprite->ReadPngHeader(bytes);
    sprite->_Source = Png{std::move(bytes)};
  } else {
    sprite->_Source = Svg{sprite->ReadSvgHeader(std::move(bytes))};
  }
  return sprite;
}

std::shared_ptr<Sprite> Sprite::FromBitmap(Bitmap bitmap, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->_Path = std::move(name);
  sprite->_Damaged = bitmap.pixels.empty();  // a space has nothing to draw, and that is no error
  if (!sprite->_Damaged) {
    const Vec2 size(bitmap.width, bitmap.height);
    sprite->SetExtent(size, size / 2.f, kDefaultPixelsPerUnit);
  }
  sprite->_Source = std::move(bitmap);
  return sprite;
}

std::string Sprite::Name() const { return std::filesystem::path(_Path).stem().string(); }

void Sprite::ReadPngHeader(std::string_view bytes) {
  if (bytes.size() < 24) throw std::runtime_error("the picture is cut short");
  const Vec2 size(BigEndianAt(bytes, 16), BigEndianAt(bytes, 20));
  SetExtent(size, size / 2.f, kDefaultPixelsPerUnit);
}

std::string Sprite::ReadSvgHeader(std::string text) {
  // The rasteriser reads no further than a NUL byte, and neither does the header, so that both read one picture and
  // the size added at the end is read.
  text.resize(std::min(text.find('\0'), text.size()));
  const SvgHead head = SvgHeaderPart(text);
  const std::string_view read = head.text.empty() ? std::string_view(text) : std::string_view(head.text);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(read.data(), read.size(), pugi::parse_minimal);
  const pugi::xml_node root = document.child("svg");
  if (!parsed || !root) throw std::runtime_error("neither a PNG nor an SVG picture");

  const Vec2 size(root.attribute("width").as_float(), root.attribute("height").as_float());
  Vec2 pivot = size / 2.f;
  // Most pictures give neither pivot nor border: an absent one is not scanned.
  if (const pugi::xml_attribute given = root.attribute("data-pivot")) {
    std::sscanf(given.value(), "%f %f", &pivot.x, &pivot.y);
  }
  SetExtent(size, pivot, root.attribute("data-unit").as_float(kDefaultPixelsPerUnit));

  Border& b = _Border;
  if (const pugi::xml_attribute given = root.attribute("data-border");
      given && std::sscanf(given.value(), "%f %f %f %f", &b.left, &b.top, &b.right, &b.bottom) == 1) {
    b.top = b.right = b.bottom = b.left;
  }

  if (!head.text.empty()) {
    const std::string_view tag = std::string_view(text).substr(head.rootBegin, head.rootEnd - head.rootBegin);
    if (const std::string rewritten = RootTagForRasteriser(tag, root, size); !rewritten.empty()) {
      text.replace(head.rootBegin, tag.size(), rewritten);
    }
  }
  // The rasteriser takes the size of the last <svg> element that it reads, one in the body too, and ignores elements
  // inside definitions: the text ends in one more, after whatever tag and definitions it leaves open, with the root's
  // size where the rasteriser reads it as the header does and with the header's otherwise.
  const auto length = [](const pugi::xml_attribute given, float read) {
    return RasterisedAsRead(given.value()) ? std::string(TrimView(given.value())) : FormatNumber(read);
  };
  text += fmt::format(R"(></defs><svg width="{}" height="{}"/>)", length(root.attribute("width"), size.x),
                      length(root.attribute("height"), size.y));
  return text;
}

void Sprite::SetExtent(Vec2 size, Vec2 pivot, float pixelsPerUnit) {
  if (!(size.x >= 1 && size.x <= Atlas::kPageSize && size.y >= 1 && size.y <= Atlas::kPageSize && pixelsPerUnit > 0)) {
    throw std::runtime_error(fmt::format("a picture needs a width and a height from 1 to {}", Atlas::kPageSize));
  }
  _Size = size;
  _Bounds = {-pivot.x / pixelsPerUnit, (pivot.y - size.y) / pixelsPerUnit, size.x / pixelsPerUnit,
             size.y / pixelsPerUnit};
}

Bitmap Sprite::Rasterize(float density) const {
  if (const Png* png = std::get_if<Png>(&_Source)) return Bitmap::DecodePng(png->bytes);
  if (const Svg* svg = std::get_if<Svg>(&_Source)) {
    const Vec2 size = glm::round(_Size * std::min(density, Atlas::kPageSize / std::max(_Size.x, _Size.y)));
    return Bitmap::RasterizeSvg(svg->text, TruncateToInt(size.x), TruncateToInt(size.y));
  }
  return std::get<Bitmap>(_Source);
}

Bitmap Sprite::Rasterize(float density, Shade shade) const {
  Bitmap bitmap = Rasterize(density);
  if (bitmap.pixels.empty()) throw std::runtime_error("the picture is empty");
  ApplyShade(bitmap, shade);
  return bitmap;
}

const Bitmap& Sprite::PixelsAtOwnSize() const {
  if (const Bitmap* held = Pixels()) return *held;
  if (!_AtOwnSize) _AtOwnSize = Rasterize();
  return *_AtOwnSize;
}

const TextureRegion& Sprite::Region(Atlas& atlas, Shade shade, bool mayWait) const {
  Placement& placement = _Placements[static_cast<size_t>(shade)];
  const uint32_t generation = atlas.Generation();
  if (placement.generation == generation) return placement.region;
  static const TextureRegion kWaiting;
  if (mayWait && !_Damaged) {
    if (const std::shared_ptr<const Sprite> self = weak_from_this().lock()) {
      if (std::exchange(placement.asked, generation) != generation) {
        placement.ahead = false;
        atlas.Rasterise(self, shade);
      } else if (std::exchange(placement.ahead, false)) {
        atlas.Hasten(*this, shade);
      }
      return kWaiting;
    }
  }

  placement = {generation};
  _Damaged = _Damaged || !Guarded(_Path, [&] {
               placement.region = atlas.Insert(Rasterize(atlas.Density(), shade), weak_from_this());
             });
  return placement.region;
}

bool Sprite::Placed(const Atlas& atlas, Shade shade) const {
  return _Placements[static_cast<size_t>(shade)].generation == atlas.Generation();
}

bool Sprite::Asked(const Atlas& atlas, Shade shade) const {
  const Placement& placement = _Placements[static_cast<size_t>(shade)];
  return placement.asked == atlas.Generation() && placement.generation != atlas.Generation();
}

void Sprite::Prepare(Atlas& atlas, Shade shade) const {
  Placement& placement = _Placements[static_cast<size_t>(shade)];
  const uint32_t generation = atlas.Generation();
  if (_Damaged || placement.generation == generation || placement.asked == generation) return;
  if (const std::shared_ptr<const Sprite> self = weak_from_this().lock()) {
    placement.asked = generation;
    placement.ahead = true;
    atlas.Rasterise(self, shade, true);
  }
}

void Sprite::Take(Atlas& atlas, Shade shade, const Bitmap& bitmap, const std::string& error) const {
  Placement& placement = _Placements[static_cast<size_t>(shade)];
  // Drawn at once meanwhile, by a caller that could not wait.
  if (placement.generation == atlas.Generation()) return;
  placement = {atlas.Generation()};
  if (error.empty()) {
    placement.region = atlas.Insert(bitmap, weak_from_this());
  } else if (!std::exchange(_Damaged, true)) {
    LogError("{}: {}", _Path, error);
  }
}

const SpritePtr& SoftDot() { return EngineLocal<StockSprites>().softDot; }

SpritePtr ReadSprite(LayoutReader& reader, std::string_view attribute) {
  const std::optional<std::string> key = reader.Get(attribute);
  if (!key) return nullptr;
  SpritePtr sprite = Resources::Load<Sprite>(*key);
  if (!sprite) reader.Fail(fmt::format("names the missing picture '{}'", *key));
  return sprite;
}

void ShownFrame::Release() {
  if (_View) std::exchange(_View, nullptr)->_Shown = nullptr;
}

void SpriteView::ShowKept(const SpritePtr& sprite, bool mirrored, const void* frame, ShownFrame& shown) {
  shown.Release();
  ShowFrame(sprite, mirrored);
  if (!KeepsFrames()) return;
  FrameChanged();
  _Shown = &shown;
  shown._View = this;
  shown._Frame = frame;
  shown._Mirrored = mirrored;
}

}  // namespace farland
