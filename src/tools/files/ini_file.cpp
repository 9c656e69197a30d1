#include "tools/files/ini_file.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "support/strings.h"

namespace farland::Ini {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// The section's name when the line heads one.
std::optional<std::string_view> SectionOf(std::string_view line) {
  line = TrimView(line);
  if (!line.starts_with('[')) return std::nullopt;
  const std::size_t close = line.find(']');
  return TrimView(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// Where the value of `key` begins when the line sets it.
std::optional<std::size_t> ValueOf(std::string_view line, std::string_view key) {
  if (TrimView(line).starts_with(';')) return std::nullopt;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || !EqualsIgnoreCase(TrimView(line.substr(0, equals)), key)) {
    return std::nullopt;
  }
  return equals + 1;
}

// Cut at a character's boundary.
std::string CutToLimit(std::string text) {
  if (text.size() <= IniFile::kReadLimit) return text;
  std::size_t end = IniFile::kReadLimit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string Unquoted(std::string value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

fs::path ProgramFile() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path(error) / "farland" : program;
}

}  // namespace

IniFile::IniFile() {
  const fs::path program = ProgramFile();
  path = program.parent_path() / (program.stem().string() + ".ini");
}

std::string IniFile::IniReadValue(std::string_view Section, std::string_view Key) const {
  bool inSection = false;
  for (const std::string& line : ReadLines(path)) {
    if (const auto section = SectionOf(line)) {
      inSection = EqualsIgnoreCase(*section, Section);
    } else if (inSection) {
      if (const auto start = ValueOf(line, Key))
        return CutToLimit(Unquoted(Trim(std::string_view(line).substr(*start))));
    }
  }
  return "";
}

void IniFile::IniWriteValue(std::string_view Section, std::string_view Key, std::string_view Value) const {
  std::vector<std::string> lines = ReadLines(path);
  const std::string entry = std::string(TrimView(Key)) + "=" + Trim(Value);
  std::optional<std::size_t> sectionEnd;  // the line after the section's last line that is not blank
  bool inSection = false, written = false;
  for (std::size_t i = 0; i < lines.size() && !written; ++i) {
    if (const auto section = SectionOf(lines[i])) {
      inSection = EqualsIgnoreCase(*section, Section);
      if (inSection) sectionEnd = i + 1;
    } else if (inSection) {
      if (const auto start = ValueOf(lines[i], Key)) {
        // The key keeps its spelling.
        lines[i] = std::string(TrimView(std::string_view(lines[i]).substr(0, *start - 1))) + "=" + Trim(Value);
        written = true;
      } else if (!IsBlank(lines[i])) {
        sectionEnd = i + 1;
      }
    }
  }
  if (!written && sectionEnd) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
  } else if (!written) {
    lines.push_back("[" + std::string(Section) + "]");
    lines.push_back(entry);
  }
  std::ostringstream text;
  for (const std::string& line : lines) text << line << "\r\n";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text.str();
}

}  // namespace farland::Ini
