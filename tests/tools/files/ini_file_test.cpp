/*
 * Checks reading and writing single values of an INI file by section and key, both in a file the
 * class wrote itself and in one written by hand. Values are read back through the class, and one
 * test also compares the file's exact bytes.
 */
#include "tools/files/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/harness/paths.h"

namespace farland::Ini {
namespace {

TEST(IniFile, WritesAndReadsSingleValues) {
  TempFolder folder;
  const IniFile ini(folder / "tool.ini");
  EXPECT_EQ(ini.IniReadValue("Server", "Host"), "") << "no file yet";

  ini.IniWriteValue("Server", "Host", "  127.0.0.1 \t");
  ini.IniWriteValue("Server", "Port", "2121");
  ini.IniWriteValue("Paths", "Out", "C:\\out dir");
  // Replaces the value in place: the line keeps its position and the spelling Host it was first
  // written with, as the text compared below shows.
  ini.IniWriteValue("server", "HOST", "localhost");  // letter case does not matter
  EXPECT_EQ(ini.IniReadValue("Server", "host"), "localhost");
  EXPECT_EQ(ini.IniReadValue("Server", "Port"), "2121");
  EXPECT_EQ(ini.IniReadValue("Paths", "Out"), "C:\\out dir");
  EXPECT_EQ(ini.IniReadValue("Paths", "Host"), "") << "a key of another section";
  EXPECT_EQ(ini.IniReadValue("Missing", "Host"), "");

  // Binary mode keeps the carriage returns, which are part of the comparison.
  std::ifstream in(folder / "tool.ini", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(text, "[Server]\r\nHost=localhost\r\nPort=2121\r\n[Paths]\r\nOut=C:\\out dir\r\n");

  const std::string longValue(300, 'x');
  ini.IniWriteValue("Paths", "Long", longValue);
  // A read returns at most 254 characters, so the last 46 of the 300 are cut off.
  EXPECT_EQ(ini.IniReadValue("Paths", "Long"), std::string(254, 'x'));
}

TEST(IniFile, ReadsFilesWrittenByHand) {
  TempFolder folder;
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // first read.
  std::ofstream(folder / "hand.ini")
      << "; settings\n[ Main ]\n;Key=commented\nKey = \"quoted value\" \n\n[Other]\nKey=2\n";
  const IniFile ini(folder / "hand.ini");
  // Spaces around the section name, the key and the value are dropped, and so are the quotes. The
  // line that starts with a semicolon is skipped.
  EXPECT_EQ(ini.IniReadValue("Main", "Key"), "quoted value");
  // The new key has to go in before the next section's header. At the end of the file it would
  // belong to Other.
  ini.IniWriteValue("Main", "New", "1");
  EXPECT_EQ(ini.IniReadValue("Main", "New"), "1");
  EXPECT_EQ(ini.IniReadValue("Other", "New"), "");
  EXPECT_EQ(ini.IniReadValue("Other", "Key"), "2");
  EXPECT_EQ(IniFile().path.filename(), "file_tools_tests.ini");
}

}  // namespace
}  // namespace farland::Ini
