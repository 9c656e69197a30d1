#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace farland {

// Small values that survive a restart, in one file of the data folder. Changes are written at the end of the frame,
// and the file is replaced in one step. Reading a key as another type than it was set with gives the fallback.
// A damaged file is moved aside as "preferences.json.damaged", and the entries that can still be read carry on.
class Preferences {
 public:
  static bool HasKey(const std::string& key);
  // Whether the file was found damaged at start: a key that it lacks may have been lost rather than never set.
  static bool WasDamaged();
  static std::vector<std::string> Keys();
  static int32_t GetInt(const std::string& key, int32_t fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = {});

  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the changes now. False while the file cannot be written: the changes stay in memory, and every later save
  // tries them again.
  static bool Save();
  // For a value that must outlast the run: reads the file back, writes it anew if it does not hold the key as memory
  // does (a file deleted or moved away since it was last written has nothing to say so), and reads it back again.
  // True once the disk holds it.
  static bool Keep(const std::string& key);
};

}  // namespace farland
