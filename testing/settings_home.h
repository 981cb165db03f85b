// A settings store of a test's own, free of Qt: away from Windows a new
// folder under the system's temporary one that XDG_CONFIG_HOME names (or a
// folder inside it, not made yet), removed at the end; on Windows the
// program's key of the user's registry, deleted at the start and at the end.
// Afterwards XDG_CONFIG_HOME still names the removed folder, so that nothing
// a test does later reaches the user's own settings.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class SettingsFolder {
public:
  // `prefix` begins the new folder's name; with `inside`, XDG_CONFIG_HOME
  // names that folder within it.
  explicit SettingsFolder(const std::string& prefix = "settings", const std::string& inside = {});
  ~SettingsFolder();
  SettingsFolder(const SettingsFolder&) = delete;
  SettingsFolder& operator=(const SettingsFolder&) = delete;

  // Away from Windows: whether the folder was made.
  bool Made() const { return !root_.empty(); }
  const std::filesystem::path& Root() const { return root_; }      // removed at the end
  const std::filesystem::path& Config() const { return config_; }  // what XDG_CONFIG_HOME names

private:
  std::filesystem::path root_, config_;
};

}  // namespace testsupport
