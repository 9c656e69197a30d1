/*
 * Turns the alias files of a package's two trees into generated lists that pair each alias with
 * the asset at the end of its chain. Each tree goes through the same steps: its ".aliases" files
 * are taken out and parsed into one map, chains are followed, targets are checked against the
 * files, and the lists are added. Mistakes are refused with the file and line they came from.
 */
#include "content/packer/steps.h"
#include "support/files.h"
#include "support/strings.h"

namespace farland {
namespace {

struct Alias {
  std::string target;
  std::string origin;  // file and line
};
using Aliases = std::map<std::string, Alias>;

void ParseLine(PackContext& context, std::string_view line, const std::string& origin, Aliases& aliases) {
  const std::vector<std::string> sides = Split(line, '=');
  if (sides.size() != 2) return context.Refuse(origin, "expected \"alias, alias = target\"");
  for (const std::string& listed : Split(sides[0], ',')) {
    const std::string name = Trim(listed);
    if (!IsSafeRelativePath(name)) {
      // One bad name doesn't stop the others on its line.
      context.Refuse(origin, "\"{}\" is no path", name);
    } else if (const auto [known, isNew] = aliases.emplace(name, Alias{Trim(sides[1]), origin}); !isNew) {
      context.Refuse(origin, "duplicate alias \"{}\", see {}", name, known->second.origin);
    }
  }
}

Aliases TakeAliases(PackContext& context, std::string_view tree, FileSet& files) {
  Aliases aliases;
  // All files of the tree share one map, so a duplicate is found across files too.
  std::erase_if(files, [&](const auto& file) {
    if (!file.first.ends_with(".aliases")) return false;
    int number = 0;
    for (const std::string& line : Split(file.second, '\n')) {
      ++number;
      const std::string content = Trim(line.substr(0, line.find('#')));
      if (!content.empty()) ParseLine(context, content, fmt::format("{}/{}:{}", tree, file.first, number), aliases);
    }
    return true;
  });
  return aliases;
}

bool HasPrefix(const FileSet& files, const std::string& prefix) {
  // In a sorted set, the first key not below the prefix starts with it if any key does.
  const auto first = files.lower_bound(prefix);
  return first != files.end() && first->first.starts_with(prefix);
}

bool HasAsset(const FileSet& files, const std::string& key) {
  // The separator keeps "ui/icon" from matching "ui/icons.png".
  return HasPrefix(files, key + '.') || HasPrefix(files, key + '/');
}

// The end of a chain of aliases. A loop ends at an alias, which is no asset.
std::string FinalTarget(const Aliases& aliases, std::string key) {
  for (size_t hops = 0; hops < aliases.size() && aliases.contains(key); ++hops) key = aliases.at(key).target;
  return key;
}

// `listFor` names the list that an alias goes into.
template <class F>
void ResolveTree(PackContext& context, std::string_view tree, FileSet& files, const FileSet& builtIn, F listFor) {
  const Aliases aliases = TakeAliases(context, tree, files);
  FileSet lists;
  for (const auto& [name, alias] : aliases) {
    // With "a = b" and "b = c", both are listed with "c". Only this tree's aliases are followed,
    // so a bundle's alias can't go through a built-in one.
    const std::string target = FinalTarget(aliases, alias.target);
    if (!HasAsset(files, target) && !HasAsset(builtIn, target)) {
      context.Refuse(alias.origin, "dangling alias \"{}\": there is no \"{}\"", name, target);
    } else if (HasPrefix(files, name + '.')) {
      context.Refuse(alias.origin, "\"{}\" is both an alias and a file", name);
    }
    lists[listFor(name)] += fmt::format("{} = {}\n", name, target);
  }
  // Added after the loop, so the checks above never see a generated list.
  for (auto& [path, text] : lists) context.Add(files, path, std::move(text), tree);
}

}  // namespace

void ResolveAliases(PackContext& context, Package& package) {
  ResolveTree(context, "resources", package.BuiltIn, package.BuiltIn,
              [](const std::string&) { return std::string(kAliasList); });
  ResolveTree(context, "bundles", package.Bundled, package.BuiltIn,
              [](const std::string& name) { return fmt::format("{}/{}", BundleNameOf(name), kAliasList); });
}

}  // namespace farland
