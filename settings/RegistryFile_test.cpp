// The file layer that holds the settings away from Windows: what it writes,
// what it keeps, and what survives killed and concurrent writers.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "settings/Registry.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using modRegistry::Setting;

constexpr std::string_view kKey = modRegistry::kSettingsKey;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

unsigned Mode(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class RegistryFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "settings-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    config_ = root_ / "config";
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    file_ = config_ / "Quillmarsh" / "Spanwright.reg";
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(root_);
  }

  fs::path root_, config_, file_;
};

// A first save, as the options dialog and the counter window make it.
TEST_F(RegistryFileTest, FirstSaveWritesAReadableExportInPrivateFolders) {
  modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
  const std::pair<const char*, modRegistry::Value> values[] = {
      {"theSourceTime", std::string("19811228130000")},
      {"theTargetTime", std::string("Now")},
      {"SourceTZ", std::string("+08:00")},
      {"TargetTZ", std::string("-05:00")},
      {"ifShowYear", std::int32_t{1}},
      {"theMessage", std::string("Say \"hi\" to C:\\exams")},
      {"onTop", true},
  };
  for (const auto& [name, value] : values) {
    modRegistry::WriteSetting(kKey, name, value, modRegistry::kRegSz);
  }
  EXPECT_EQ(ReadFile(file_),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright]\n"
            "\"theSourceTime\"=\"19811228130000\"\n"
            "\"theTargetTime\"=\"Now\"\n"
            "\"SourceTZ\"=\"+08:00\"\n"
            "\"TargetTZ\"=\"-05:00\"\n"
            "\"ifShowYear\"=\"1\"\n"
            "\"theMessage\"=\"Say \\\"hi\\\" to C:\\\\exams\"\n"
            "\"onTop\"=\"True\"\n");
  EXPECT_EQ(Mode(config_), 0700u);
  EXPECT_EQ(Mode(config_ / "Quillmarsh"), 0700u);
  EXPECT_EQ(Mode(file_), 0600u);
  EXPECT_EQ(modRegistry::ReadSetting(kKey, "theMessage"),
            Setting{std::string("Say \"hi\" to C:\\exams")});
}

}  // namespace
