// Writes settings from a second process, for the tests of the file layer:
//   settings_writer rounds FIRST COUNT   rounds FIRST.. of the seven values,
//                                        each value "<name>:<round>"
//   settings_writer names PREFIX COUNT   values PREFIX1..PREFIXCOUNT, each
//                                        holding its own number
//   settings_writer sets FIRST COUNT     as rounds, but the six values other
//                                        than onTop of a round saved together
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/registry.h"

namespace {
// Sample names, those of a real settings file; the file layer knows no
// value names of its own, and the settings library depends on nothing above it.
constexpr std::string_view kNames[] = {"theSourceTime", "theTargetTime", "SourceTZ", "TargetTZ",
                                       "ifShowYear",    "theMessage",    "onTop"};
}

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string_view mode = argv[1];
  const long count = std::atol(argv[3]);
  if (mode == "rounds") {
    const long first = std::atol(argv[2]);
    for (long round = first; round < first + count; ++round) {
      for (const std::string_view name : kNames) {
        modRegistry::WriteSetting(modRegistry::kSettingsKey, name,
                                  std::string(name) + ":" + std::to_string(round),
                                  modRegistry::kRegSz);
      }
    }
    return 0;
  }
  if (mode == "sets") {
    const long first = std::atol(argv[2]);
    for (long round = first; round < first + count; ++round) {
      std::vector<std::string> texts;
      for (const std::string_view name : kNames) texts.push_back(std::string(name) + ":" + std::to_string(round));
      std::vector<modRegistry::NamedValue> values;
      for (std::size_t i = 0; i + 1 < std::size(kNames); ++i) values.push_back({kNames[i], texts[i]});
      modRegistry::SaveSettings(modRegistry::kSettingsKey, values, modRegistry::kRegSz);
    }
    return 0;
  }
  if (mode == "names") {
    for (long i = 1; i <= count; ++i) {
      modRegistry::WriteSetting(modRegistry::kSettingsKey, argv[2] + std::to_string(i),
                                static_cast<std::int32_t>(i), modRegistry::kRegSz);
    }
    return 0;
  }
  return 2;
}
