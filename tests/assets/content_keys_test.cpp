#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <set>

#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/resources/bundle.h"
#include "engine/resources/resources.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "support/files.h"
#include "support/json.h"
#include "tests/harness/paths.h"
#include "tests/harness/source_scan.h"

// Every effect, sound and sprite that the code or a layout names is in the sample content, read from the sources
// themselves: a key named anew that the content lacks fails here, with the place that names it.
namespace farland {
namespace {

enum class Kind { Effect, Sound, Sprite };

struct NamedKey {
  Kind kind;
  std::string key;
  std::string where;
};

// Keys that others are drawing now. Each must still be missing, so that the list empties as they arrive.
const std::set<std::string, std::less<>> kStillToDraw = {};

bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The values of a field in every table of the sample content that has it, by table.
class TableValues {
 public:
  TableValues() {
    for (const SourceFile& file : ReadSources("content/tables", {".json"})) {
      const Json json = Json::parse(file.text, nullptr, false);
      if (!json.is_object()) continue;
      for (const auto& [table, rows] : json.items()) {
        if (!rows.is_array()) continue;
        for (const Json& row : rows) {
          if (!row.is_object()) continue;
          for (const auto& [field, value] : row.items()) {
            for (const Json& each : value.is_array() ? value : Json::array({value})) {
              if (each.is_string() || each.is_number_integer()) {
                _Values[field][table].insert(each.is_string() ? each.get<std::string>() : each.dump());
              }
            }
          }
        }
      }
    }
  }

  const std::map<std::string, std::set<std::string>>& Of(const std::string& field) const {
    static const std::map<std::string, std::set<std::string>> none;
    const auto found = _Values.find(field);
    return found == _Values.end() ? none : found->second;
  }

  std::vector<std::string> Field(const std::string& table, const std::string& field) const {
    const auto& tables = Of(field);
    const auto found = tables.find(table);
    EXPECT_NE(found, tables.end()) << "no table " << table << " with a field " << field;
    return found == tables.end() ? std::vector<std::string>() : std::vector(found->second.begin(), found->second.end());
  }

 private:
  std::map<std::string, std::map<std::string, std::set<std::string>>> _Values;
};

std::vector<std::string> Range(int first, int last) {
  std::vector<std::string> values;
  for (int value = first; value <= last; ++value) values.push_back(std::to_string(value));
  return values;
}

// What fills each placeholder of a pattern that code makes a key of, in the order of its placeholders. A pattern is a
// literal with placeholders ({}, {:02}, {0}), or one that the code joins to a value ("sfx_notice_pvp_" + type).
using Feed = std::function<std::vector<std::vector<std::string>>(const TableValues&)>;

Feed Counted(int first, int last) {
  return [=](const TableValues&) { return std::vector<std::vector<std::string>>{Range(first, last)}; };
}

// The values of table fields, those below `least` left out.
Feed Fields(std::vector<std::pair<std::string, std::string>> fields, int least = 0) {
  return [=](const TableValues& tables) {
    std::vector<std::string> values;
    for (const auto& [table, field] : fields) {
      for (const std::string& value : tables.Field(table, field)) {
        if (least == 0 || std::stoi(value) >= least) values.push_back(value);
      }
    }
    return std::vector<std::vector<std::string>>{values};
  };
}

const std::map<std::string, Feed, std::less<>>& Feeds() {
  static const std::map<std::string, Feed, std::less<>> feeds = {
      // The grades of the summons' slots, of pets and of forms.
      {"effect_select_line_{:02}", Counted(0, 6)},
      {"effect_book_thunderbolt_{:02}", Counted(0, 6)},
      {"effect_aura_effectlevel_{:02}", Counted(0, 5)},
      {"effect_polyslot_ready_back_{:02}", Counted(3, 6)},
      {"effect_item_grade_{}", Fields({{"Item", "Grade"}}, 2)},
      {"bg_list_grade{:02}", Fields({{"Item", "Grade"}, {"Poly", "Grade"}})},
      {"effect_polyslot_ready_{:02}", Counted(1, 6)},
      // The classes, by their units.
      {"common_icon_Class_{}", Fields({{"CharacterCreate", "UnitIndex"}})},
      {"common_icon_classtitle_{}", Fields({{"CharacterCreate", "UnitIndex"}})},
      {"class_{}", Fields({{"CharacterCreate", "UnitIndex"}})},
      {"class_talk_{}", Fields({{"CharacterCreate", "UnitIndex"}})},
      {"sfx_character_unit_{}", Fields({{"CharacterCreate", "UnitIndex"}})},
      {"common_icon_{}", Fields({{"CharacterCreate", "EquipWeapon"}})},
      // The sign-in channels, from the guest on.
      {"common_icon_social_0{0}", Counted(0, 5)},
      // The five places of a party.
      {"common_icon_partynumber_{:02}", Counted(1, 5)},
      {"common_icon_partynumber_0{}", Counted(1, 5)},
      // The alerts' sounds that the options offer besides none.
      {"sfx_notice_hp_rate_{}", Counted(1, 2)},
      {"sfx_notice_weight_{}", Counted(1, 2)},
      {"sfx_notice_pvp_{}", Counted(1, 2)},
  };
  return feeds;
}

// Fills the pattern's placeholders from the lists, in every combination.
std::vector<std::string> Fill(std::string_view pattern, const std::vector<std::vector<std::string>>& values) {
  std::vector<std::string> keys{""};
  size_t placeholder = 0;
  for (size_t at = 0; at < pattern.size();) {
    const size_t open = pattern.find('{', at);
    const size_t close = pattern.find('}', open);
    for (std::string& key : keys) key.append(pattern.substr(at, std::min(open, pattern.size()) - at));
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    const std::string_view spec = pattern.substr(open + 1, close - open - 1);
    const size_t width = spec.ends_with("02") ? 2 : 0;
    std::vector<std::string> longer;
    for (const std::string& key : keys) {
      for (const std::string& value : placeholder < values.size() ? values[placeholder] : std::vector<std::string>{}) {
        longer.push_back(key + std::string(value.size() < width ? width - value.size() : 0, '0') + value);
      }
    }
    keys = std::move(longer);
    ++placeholder;
    at = close + 1;
  }
  return keys;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The arguments of the call whose opening parenthesis is at `open`, split at its own commas.
std::vector<std::string_view> Arguments(std::string_view code, size_t open) {
  std::vector<std::string_view> arguments;
  int depth = 0;
  size_t start = open + 1;
  for (size_t at = open; at < code.size(); ++at) {
    const char c = code[at];
    if (c == '"') {
      at = code.find('"', at + 1);
      while (at != std::string_view::npos && code[at - 1] == '\\') at = code.find('"', at + 1);
      if (at == std::string_view::npos) break;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth == 0) {
        arguments.push_back(Trimmed(code.substr(start, at - start)));
        break;
      }
    } else if (c == ',' && depth == 1) {
      arguments.push_back(Trimmed(code.substr(start, at - start)));
      start = at + 1;
    }
  }
  return arguments;
}

class NamedKeys {
 public:
  explicit NamedKeys(const TableValues& tables) : _Tables(tables) {}

  // Literals that begin as an effect's or a sound's key does, anywhere in the game's code.
  void ReadCode(const std::vector<SourceFile>& code) {
    for (const SourceFile& file : code) {
      for (const Literal& literal : StringLiterals(file.text)) {
        if (literal.raw) continue;
        const std::optional<Kind> kind = KindOf(literal.value);
        // A control's name, `Control<SceneObject> _effect{this, "effect_..."}`, is no key.
        if (!kind || Trimmed(std::string_view(file.text).substr(0, literal.begin)).ends_with("this,")) continue;
        const std::string_view after = Trimmed(std::string_view(file.text).substr(literal.end, 2));
        // A key is never cut short: one that ends so, or that the code joins to more, is the start of keys.
        if ((!after.empty() && after.front() == '+') || literal.value.ends_with('_')) {
          AddPattern(*kind, "", literal.value + "{}", file.Where(literal.begin));
        } else {
          AddPattern(*kind, "", literal.value, file.Where(literal.begin));
        }
      }
      ReadSpriteCalls(file);
    }
  }

  // The attributes of layouts that name a sprite, an effect or a sound.
  void ReadLayouts(const std::vector<SourceFile>& layouts) {
    static const std::map<std::string, Kind, std::less<>> kAttributes = {
        {"sprite", Kind::Sprite}, {"silhouette", Kind::Sprite}, {"effect", Kind::Effect},  {"sound", Kind::Sound},
        {"music", Kind::Sound},   {"jumpSound", Kind::Sound},   {"dieSound", Kind::Sound},
    };
    for (const SourceFile& file : layouts) {
      for (const Attribute& attribute : Attributes(file.text)) {
        const auto kind = kAttributes.find(attribute.name);
        if (kind == kAttributes.end() || attribute.value.empty()) continue;
        // A style's parameter, or a figure's file pattern.
        if (attribute.value.find_first_of("${") != std::string::npos) continue;
        _Keys.push_back({kind->second, attribute.value, file.Where(attribute.offset)});
      }
    }
  }

  const std::vector<NamedKey>& Keys() const { return _Keys; }
  const std::vector<std::string>& Unfed() const { return _Unfed; }

 private:
  static std::optional<Kind> KindOf(std::string_view key) {
    for (const std::string_view prefix : {"effect_", "bullet_"}) {
      if (key.starts_with(prefix) && key.size() > prefix.size()) return Kind::Effect;
    }
    for (const std::string_view prefix : {"sfx_", "bgm_"}) {
      if (key.starts_with(prefix) && key.size() > prefix.size()) return Kind::Sound;
    }
    return std::nullopt;
  }

  // `prefix` goes before each key: a sprite's atlas.
  void AddPattern(Kind kind, const std::string& prefix, const std::string& pattern, const std::string& where) {
    if (pattern.find('{') == std::string::npos) {
      _Keys.push_back({kind, prefix + pattern, where});
      return;
    }
    const auto feed = Feeds().find(pattern);
    if (feed == Feeds().end()) {
      _Unfed.push_back("\"" + pattern + "\" at " + where);
      return;
    }
    for (const std::string& key : Fill(pattern, feed->second(_Tables))) _Keys.push_back({kind, prefix + key, where});
  }

  // A named constant's literal: `kItemAtlas = "atlas_item"` in the same file.
  static std::optional<std::string> Constant(std::string_view code, std::string_view name) {
    for (size_t at = code.find(name); at != std::string_view::npos; at = code.find(name, at + 1)) {
      if ((at > 0 && IdentifierChar(code[at - 1])) || IdentifierChar(code[at + name.size()])) continue;
      const std::string_view rest = Trimmed(code.substr(at + name.size(), 80));
      if (!rest.starts_with("=") && !rest.starts_with("{") && !rest.starts_with("(")) continue;
      const std::string_view value = Trimmed(rest.substr(1));
      if (!value.starts_with("\"")) continue;
      const size_t close = value.find('"', 1);
      if (close != std::string_view::npos) return std::string(value.substr(1, close - 1));
    }
    return std::nullopt;
  }

  static std::optional<std::string> LiteralOf(std::string_view argument) {
    if (argument.size() < 2 || argument.front() != '"' || argument.back() != '"') return std::nullopt;
    const std::string_view inner = argument.substr(1, argument.size() - 2);
    if (inner.find('"') != std::string_view::npos) return std::nullopt;
    return std::string(inner);
  }

  // The sprites asked of the hub: by literals, by patterns, or by a table's field.
  void ReadSpriteCalls(const SourceFile& file) {
    const std::string_view code = file.text;
    for (const std::string_view call :
         {"SetImageSprite(", "SetRendererSprite(", "SetDropDownSprite(", "SetImageSpriteWithoutCache("}) {
      for (size_t at = code.find(call); at != std::string_view::npos; at = code.find(call, at + 1)) {
        if (at > 0 && IdentifierChar(code[at - 1])) continue;
        const std::vector<std::string_view> arguments = Arguments(code, at + call.size() - 1);
        if (arguments.size() < 3 || arguments[0].starts_with("const ") || arguments[0].starts_with("Ref<")) continue;
        std::optional<std::string> atlas = LiteralOf(arguments[1]);
        if (!atlas && std::ranges::all_of(arguments[1], IdentifierChar)) atlas = Constant(code, arguments[1]);
        // An atlas that the code works out is no key that it names.
        if (!atlas) continue;
        ReadSprite(*atlas, arguments[2], file.Where(at));
      }
    }
  }

  void ReadSprite(const std::string& atlas, std::string_view sprite, const std::string& where) {
    const std::string prefix = atlas + "/";
    if (const std::optional<std::string> literal = LiteralOf(sprite))
      return AddPattern(Kind::Sprite, prefix, *literal, where);
    for (const std::string_view format : {"fmt::format(", "FormatText("}) {
      if (!sprite.starts_with(format)) continue;
      const std::vector<std::string_view> arguments = Arguments(sprite, format.size() - 1);
      if (const std::optional<std::string> pattern = arguments.empty() ? std::nullopt : LiteralOf(arguments[0])) {
        AddPattern(Kind::Sprite, prefix, *pattern, where);
      }
      return;
    }
    if (sprite.starts_with('"')) {
      const size_t close = sprite.find('"', 1);
      if (close != std::string_view::npos && Trimmed(sprite.substr(close + 1)).starts_with("+")) {
        return AddPattern(Kind::Sprite, prefix, std::string(sprite.substr(1, close - 1)) + "{}", where);
      }
    }
    // `flag ? "a" : "b"`: each of them.
    if (const size_t question = sprite.find('?'); question != std::string_view::npos) {
      const size_t colon = sprite.find(':', question);
      const std::optional<std::string> first = LiteralOf(Trimmed(sprite.substr(question + 1, colon - question - 1)));
      const std::optional<std::string> second =
          colon == std::string_view::npos ? std::nullopt : LiteralOf(Trimmed(sprite.substr(colon + 1)));
      if (first && second) {
        _Keys.push_back({Kind::Sprite, prefix + *first, where});
        _Keys.push_back({Kind::Sprite, prefix + *second, where});
      }
      return;
    }
    ReadField(prefix, sprite, where);
  }

  // `row->IconImgName`: every value of the field in the tables that have it. Where several tables have a field of
  // that name, those of which the atlas holds none are some other atlas's.
  void ReadField(const std::string& prefix, std::string_view sprite, const std::string& where) {
    size_t start = sprite.size();
    while (start > 0 && IdentifierChar(sprite[start - 1])) --start;
    if (start == 0 || start == sprite.size() || (sprite[start - 1] != '.' && sprite[start - 1] != '>')) return;
    if (sprite.find_first_of("()+") != std::string_view::npos) return;
    const std::map<std::string, std::set<std::string>>& tables = _Tables.Of(std::string(sprite.substr(start)));
    for (const auto& [table, values] : tables) {
      std::vector<NamedKey> keys;
      for (const std::string& value : values) {
        if (!value.empty() && value != "0") keys.push_back({Kind::Sprite, prefix + value, where + " (" + table + ")"});
      }
      if (tables.size() > 1 && std::ranges::none_of(keys, [](const NamedKey& key) { return Has(key); })) continue;
      _Keys.insert(_Keys.end(), keys.begin(), keys.end());
    }
  }

 public:
  static bool Has(const NamedKey& named) {
    switch (named.kind) {
      case Kind::Effect: return Resources::Has<Template>(named.key);
      case Kind::Sound: return Resources::Has<AudioClip>(named.key);
      case Kind::Sprite: return Resources::Has<Sprite>(named.key);
    }
    return false;
  }

 private:
  const TableValues& _Tables;
  std::vector<NamedKey> _Keys;
  std::vector<std::string> _Unfed;
};

class ContentKeys : public testing::Test {
 protected:
  ContentKeys() {
    Resources::SetBuiltInFolder(BuildFolder() / "content/builtin");
    // As the hub does, a bundle is opened when a path first names it.
    Resources::BundleWanted().Subscribe(engine, [this](const std::string& name) {
      if (auto bundle = Bundle::Open(name, BuildFolder() / "content/installed" / (name + ".bundle"))) {
        Resources::Mount(_Bundles.emplace_back(std::move(bundle)));
      }
    });
  }

  Engine engine;
  std::vector<std::shared_ptr<Bundle>> _Bundles;
};

TEST_F(ContentKeys, EveryEffectSoundAndSpriteThatTheCodeOrALayoutNamesIsInTheContent) {
  const TableValues tables;
  NamedKeys named(tables);
  named.ReadCode(ReadSources("src", {".h", ".cpp"}));
  named.ReadLayouts(ReadSources("content", {".xml"}));
  ASSERT_GT(named.Keys().size(), 500u);

  std::string unfed;
  for (const std::string& pattern : named.Unfed()) unfed += "\n  " + pattern;
  if (!unfed.empty()) ADD_FAILURE() << "key patterns whose values are not known here (give each a feed):" << unfed;

  std::map<std::string, std::set<std::string>> missing;
  for (const NamedKey& key : named.Keys()) {
    if (!NamedKeys::Has(key)) missing[key.key].insert(key.where);
  }
  std::string listed;
  for (const auto& [key, places] : missing) {
    if (kStillToDraw.contains(key)) continue;
    listed += "\n  \"" + key + "\", named at";
    for (const std::string& place : places) listed += (&place == &*places.begin() ? " " : ", ") + place;
  }
  if (!listed.empty()) ADD_FAILURE() << "named, but not in the sample content:" << listed;
  for (const std::string& key : kStillToDraw) {
    EXPECT_TRUE(missing.contains(key)) << "\"" << key << "\" is drawn now: take it off the list of those still to draw";
  }
}

}  // namespace
}  // namespace farland
