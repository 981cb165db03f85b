#include "testing/settings_home.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "settings/registry.h"

namespace testsupport {
namespace {

#if defined(_WIN32)
// The key with what a save may have left under it.
void DeleteProgramKey() {
  const std::string key(modRegistry::kSettingsKey);
  RegDeleteTreeA(HKEY_CURRENT_USER, key.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str());
}
#endif

}  // namespace

SettingsFolder::SettingsFolder([[maybe_unused]] const std::string& prefix,
                               [[maybe_unused]] const std::string& inside) {
#if defined(_WIN32)
  DeleteProgramKey();
#else
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return;
  root_ = pattern;
  config_ = inside.empty() ? root_ : root_ / inside;
  setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
#endif
}

SettingsFolder::~SettingsFolder() {
#if defined(_WIN32)
  DeleteProgramKey();
#else
  std::error_code ignored;
  if (Made()) std::filesystem::remove_all(root_, ignored);
#endif
}

}  // namespace testsupport
