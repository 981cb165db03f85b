// Coverage-guided fuzzing of the settings store through its file layer:
// arbitrary bytes are put on disk as the settings file, in some runs with a
// temporary file of a writer that died or a stale lock beside it, and the
// store's functions and the registry functions under them are called on it
// as the program and other programs would, one value at a time and several
// together, written and read. A file that reads stays
// readable, lines that are no values of the key survive every save, a
// written value reads back while the others keep theirs, and a file that is
// no registry file is kept aside, byte for byte, by the first CreateKey.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "settings/reg_document.h"
#include "settings/registry.h"
#include "testing/fuzz_check.h"
#include "testing/utf16_bytes.h"

namespace {

namespace fs = std::filesystem;
using modRegistry::Setting;
using regfile::StoredValue;
using testsupport::AsUtf16;
using testsupport::Fail;

constexpr std::string_view kKey = modRegistry::kSettingsKey;
const std::string kKeyName = "HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright";
const std::string kFresh = "REGEDIT4\n\n[" + kKeyName + "]\n";

fs::path folder;  // <config>/Quillmarsh
fs::path file;    // <config>/Quillmarsh/Spanwright.reg

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = Lower(c);
  return out;
}

std::string Trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

// What a reader makes in UTF-8 of the bytes taken as Latin-1 and written
// as UTF-16LE (testsupport::AsUtf16).
std::string Latin1AsUtf8(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

// Lines that can be no value line of the key, which every save must keep
// in their order: blank lines, comments and section headers, and every line
// outside the key's sections, except lines that go on a line ending in a
// backslash (they may belong to a list of bytes) and, in a version 5.00
// file, lists of bytes, which are written anew as REGEDIT4.
std::vector<std::string> KeptLines(std::string_view text, bool version5) {
  std::vector<std::string> kept;
  const std::vector<std::string> lines = Lines(text);
  bool inKey = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string t = Trimmed(lines[i]);
    const bool isSection = t.size() >= 2 && t.front() == '[' && t.back() == ']';
    if (isSection) inKey = Folded(Trimmed(t.substr(1, t.size() - 2))) == Folded(kKeyName);
    const std::string before = Trimmed(lines[i - 1]);
    if (!before.empty() && before.back() == '\\') continue;
    const bool plain = t.empty() || t.front() == ';' || isSection;
    const bool otherKey = !inKey && !(version5 && Folded(lines[i]).find("hex") != std::string::npos);
    if (plain || otherKey) kept.push_back(lines[i]);
  }
  return kept;
}

bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  std::size_t at = 0;
  for (const std::string& line : part) {
    while (at < whole.size() && whole[at] != line) ++at;
    if (at == whole.size()) return false;
    ++at;
  }
  return true;
}

// Names that the lines of a file seem to give values to, read loosely.
std::vector<std::string> Names(std::string_view text) {
  std::vector<std::string> names;
  for (const std::string& line : Lines(text)) {
    const std::string t = Trimmed(line);
    if (names.size() >= 6) break;
    if (!t.empty() && t.front() == '@') names.emplace_back();
    if (t.empty() || t.front() != '"') continue;
    std::string name;
    for (std::size_t i = 1; i < t.size() && t[i] != '"'; ++i) {
      if (t[i] == '\\' && i + 1 < t.size()) ++i;
      name += t[i];
    }
    names.push_back(name.substr(0, name.find('\0')));
  }
  return names;
}

// A value as stored, through an open key; with `probe`, a buffer one byte
// too small is first refused with the size it needs.
std::optional<StoredValue> Query(HKEY key, const std::string& name, bool probe = false) {
  StoredValue value;
  DWORD size = 0;
  LONG status = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size);
  if (status == ERROR_SUCCESS && size > 0) {
    value.data.assign(size, 0xEE);
    if (probe) {
      DWORD small = size - 1;
      CHECK(RegQueryValueExA(key, name.c_str(), nullptr, nullptr, value.data.data(), &small) == ERROR_MORE_DATA &&
                small == size,
            name);
    }
    status = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(), &size);
    CHECK(size == value.data.size(), name);
  }
  if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
  CHECK(status == ERROR_SUCCESS, name);
  return value;
}

std::optional<StoredValue> Query(const std::string& name, bool probe = false) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  auto value = Query(key, name, probe);
  RegCloseKey(key);
  return value;
}

// What GetValue puts into a value that held `before`, for what is stored.
Setting AfterGetValue(const std::optional<StoredValue>& stored, const Setting& before) {
  if (!stored) return before;
  if (stored->type == REG_SZ && !stored->data.empty()) {
    return std::string(stored->data.begin(), stored->data.end() - 1);
  }
  if (stored->type == REG_DWORD && stored->data.size() <= 4) {
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < stored->data.size(); ++i) number |= std::uint32_t{stored->data[i]} << (8 * i);
    return static_cast<std::int32_t>(number);
  }
  return before;
}

std::string Describe(const std::optional<StoredValue>& value) {
  if (!value) return "(none)";
  std::string out = "type " + std::to_string(value->type) + ":";
  for (const auto byte : value->data) {
    char hex[4];
    std::snprintf(hex, sizeof hex, " %02x", byte);
    out += hex;
  }
  return out;
}

std::string MakeName(FuzzedDataProvider& in, const std::vector<std::string>& known) {
  if (!known.empty() && in.ConsumeBool()) {
    std::string name = known[in.ConsumeIntegralInRange<std::size_t>(0, known.size() - 1)];
    if (in.ConsumeBool()) {
      for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return name;
  }
  static const char* const kSeven[] = {"theSourceTime", "theTargetTime", "SourceTZ", "TargetTZ",
                                       "ifShowYear",    "theMessage",    "onTop"};
  if (in.ConsumeBool()) return kSeven[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kSeven) - 1)];
  const std::string name = in.ConsumeRandomLengthString(16);
  return name.substr(0, name.find('\0'));  // names are C strings
}

// A value as the program hands it to the store: a text (when allowed), a
// whole number or a truth value.
modRegistry::Value MakeValue(FuzzedDataProvider& in, bool texts) {
  switch (in.ConsumeIntegralInRange(texts ? 0 : 1, 2)) {
    case 0: return in.ConsumeRandomLengthString(64);
    case 1: return in.ConsumeIntegral<std::int32_t>();
    default: return in.ConsumeBool();
  }
}

// What WriteSetting stores for a value of that type; nothing for a type it
// does not write. Not for texts as REG_DWORD.
std::optional<StoredValue> WrittenAs(const modRegistry::Value& value, int type) {
  if (type == REG_SZ) {
    std::string text;
    if (const auto* s = std::get_if<std::string>(&value)) text = *s;
    if (const auto* n = std::get_if<std::int32_t>(&value)) text = std::to_string(*n);
    if (const auto* b = std::get_if<bool>(&value)) text = std::string(*b ? modRegistry::kTrueText : modRegistry::kFalseText);
    StoredValue stored{REG_SZ, std::vector<std::uint8_t>(text.begin(), text.end())};
    stored.data.push_back(0);
    return stored;
  }
  if (type != REG_DWORD) return std::nullopt;
  const auto* n = std::get_if<std::int32_t>(&value);
  const auto number = static_cast<std::uint32_t>(n ? *n : (std::get<bool>(value) ? -1 : 0));
  StoredValue stored{REG_DWORD, {}};
  for (int shift = 0; shift < 32; shift += 8) stored.data.push_back(static_cast<std::uint8_t>(number >> shift));
  return stored;
}

struct Run {
  std::string original;  // the bytes put on disk; nothing when there was no file
  bool existed = false;
  bool readable = false;  // whether the file is a registry file of ours now
  bool converted = false;  // read from another form, not written since
  bool staleTemp = false;
  std::map<std::string, std::optional<StoredValue>> values;  // by folded name
};

const fs::path kTemp = ".Spanwright.reg.Zq81xA";

void CheckValue(const std::string& name, const std::optional<StoredValue>& value,
                const std::optional<StoredValue>& now) {
  if (now != value) Fail(("value of \"" + name + "\"").c_str(), Describe(value), Describe(now));
}

void CheckValues(const Run& run) {
  HKEY key = nullptr;
  RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, KEY_QUERY_VALUE, &key);
  for (const auto& [name, value] : run.values) CheckValue(name, value, key ? Query(key, name) : std::nullopt);
  RegCloseKey(key);
}

// After a write that succeeded: the file reads, is REGEDIT4, left nothing
// of a dead writer, and kept an export it changed the form of.
void CheckSaved(Run& run, const std::vector<std::string>& kept) {
  const std::string now = ReadFile(file);
  CHECK(regfile::Document::Parse(now, kKeyName).has_value(), now);
  CHECK(Trimmed(Lines(now).front()) == "REGEDIT4", now);  // blanks around it are kept
  CHECK(!fs::exists(folder / kTemp), now);
  if (run.converted) {
    CHECK(ReadFile(file.string() + ".orig") == run.original, run.original, ReadFile(file.string() + ".orig"));
    run.converted = false;
  }
  CHECK(IsSubsequence(kept, Lines(now)), run.original, now);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/settings-file-fuzz-XXXXXX";
  if (!::mkdtemp(pattern.data())) Fail("no temporary folder");
  static const std::string root = pattern;
  std::atexit([] { std::error_code ignored; fs::remove_all(root, ignored); });
  ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  folder = fs::path(root) / "Quillmarsh";
  file = folder / "Spanwright.reg";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);

  Run run;
  const int form = in.ConsumeIntegralInRange(0, 5);
  std::string plain;  // the text a reader sees, where the fuzzer knows it
  bool encoded = false;
  if (form != 0) {
    static const char* const kHeaders[] = {"", "REGEDIT4\n\n[", "Windows Registry Editor Version 5.00\r\n\r\n["};
    const int header = in.ConsumeIntegralInRange(0, 2);
    plain = kHeaders[header];
    if (header != 0) plain += (in.ConsumeBool() ? kKeyName : Folded(kKeyName)) + "]\n";
    plain += in.ConsumeRandomLengthString(2048);
    run.original = plain;
    if (in.ConsumeBool()) {
      run.original = AsUtf16(plain);
      plain = Latin1AsUtf8(plain);
      encoded = true;
    }
    WriteFile(file, run.original);
    run.existed = true;
  }
  // Bytes that start as UTF-16 by chance are read as what the fuzzer does not know.
  const bool known = encoded || run.original.rfind("\xFF\xFE", 0) != 0;
  std::string_view first = std::string_view(plain).substr(0, plain.find('\n'));
  if (first.substr(0, 3) == "\xEF\xBB\xBF") first.remove_prefix(3);
  const bool version5 = Trimmed(first) == "Windows Registry Editor Version 5.00";
  if (in.ConsumeBool()) {
    WriteFile(folder / kTemp, "REGEDIT4\n; a save that never ended\n");
    run.staleTemp = true;
  }
  const bool staleLock = in.ConsumeBool();
  if (staleLock) WriteFile(file.string() + ".lock", "left behind");

  const auto doc = regfile::Document::Parse(run.original, kKeyName);
  run.readable = run.existed && doc.has_value();
  run.converted = run.readable && doc->Converted();
  HKEY key = nullptr;
  CHECK(RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, modRegistry::kAccess, &key) ==
            (run.readable ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND),
        run.original);
  RegCloseKey(key);
  // The lines to keep are known where the text the file layer reads is.
  const std::vector<std::string> kept =
      run.readable && known ? KeptLines(plain, version5) : std::vector<std::string>{};
  std::vector<std::string> names = Names(plain);
  if (run.readable) {
    HKEY k = nullptr;
    RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, KEY_QUERY_VALUE, &k);
    for (const std::string& name : names) run.values[Folded(name)] = Query(k, name);
    RegCloseKey(k);
  }

  const int steps = in.ConsumeIntegralInRange(1, 5);
  for (int step = 0; step < steps; ++step) {
    const std::string before = ReadFile(file);
    const bool present = fs::exists(fs::symlink_status(file));
    switch (in.ConsumeIntegralInRange(0, 5)) {
      case 0: {  // CreateKey: a file that is no registry file goes aside
        modRegistry::CreateKey(kKey, HKEY_CURRENT_USER);
        if (run.readable) {
          CHECK(ReadFile(file) == before, before, ReadFile(file));
          break;
        }
        CHECK(ReadFile(file) == kFresh, ReadFile(file));
        if (run.existed) {
          CHECK(ReadFile(file.string() + ".bad") == run.original, run.original, ReadFile(file.string() + ".bad"));
          run.existed = false;
        }
        run.readable = true;
        for (auto& [name, value] : run.values) value = std::nullopt;
        break;
      }
      case 1: {  // WriteSetting, as the program saves
        const std::string name = MakeName(in, names);
        const int type = in.PickValueInArray({REG_SZ, REG_SZ, REG_DWORD, REG_BINARY});
        // Texts spelling numbers are the store's own tests' business.
        const modRegistry::Value value = MakeValue(in, type != REG_DWORD);
        const std::optional<StoredValue> stored = WrittenAs(value, type);
        modRegistry::WriteSetting(kKey, name, value, type);
        if (!run.readable || name.find_first_of("\r\n") != std::string::npos) {
          CHECK(ReadFile(file) == before && fs::exists(fs::symlink_status(file)) == present, name);
          break;
        }
        if (!stored) {
          CHECK(ReadFile(file) == before, name);
          break;
        }
        run.values[Folded(name)] = stored;
        names.push_back(name);
        CheckSaved(run, kept);
        CheckValue(name, stored, Query(name, true));
        CHECK(modRegistry::ReadSetting(kKey, name) == AfterGetValue(stored, Setting{}), name);
        break;
      }
      case 3: {  // SaveSettings, as Done saves: the key created, the values in one replace
        const int type = in.PickValueInArray({REG_SZ, REG_SZ, REG_DWORD, REG_BINARY});
        std::vector<std::string> batchNames;
        std::vector<modRegistry::Value> batchValues;
        const int count = in.ConsumeIntegralInRange(0, 7);
        for (int i = 0; i < count; ++i) {
          batchNames.push_back(MakeName(in, names));
          batchValues.push_back(MakeValue(in, type != REG_DWORD));
        }
        std::vector<modRegistry::NamedValue> batch;
        bool refused = false;
        for (int i = 0; i < count; ++i) {
          batch.push_back({batchNames[i], batchValues[i]});
          refused = refused || (WrittenAs(batchValues[i], type) &&
                                batchNames[i].find_first_of("\r\n") != std::string::npos);
        }
        const std::int32_t status = modRegistry::SaveSettings(kKey, batch, type);
        if (refused) {
          // One value that cannot be stored: none is, and the file stays.
          CHECK(status == ERROR_INVALID_PARAMETER, std::to_string(status));
          CHECK(ReadFile(file) == before && fs::exists(fs::symlink_status(file)) == present, before);
          break;
        }
        CHECK(status == ERROR_SUCCESS, std::to_string(status));
        const bool anyStored = std::any_of(batchValues.begin(), batchValues.end(),
                                           [&](const auto& v) { return WrittenAs(v, type).has_value(); });
        if (run.readable && !anyStored) {  // an existing key stays as it is
          CHECK(ReadFile(file) == before, before, ReadFile(file));
          break;
        }
        if (!run.readable) {  // created as CreateKey creates it
          if (run.existed) {
            CHECK(ReadFile(file.string() + ".bad") == run.original, run.original);
            run.existed = false;
          }
          run.readable = true;
          for (auto& [name, value] : run.values) value = std::nullopt;
        }
        for (int i = 0; i < count; ++i) {
          if (const auto stored = WrittenAs(batchValues[i], type)) {
            run.values[Folded(batchNames[i])] = stored;
            names.push_back(batchNames[i]);
          }
        }
        CheckSaved(run, kept);
        CheckValues(run);
        break;
      }
      case 2: {  // RegSetValueExA, as another program stores any bytes
        const std::string name = MakeName(in, names);
        const StoredValue value{in.PickValueInArray<DWORD>({REG_SZ, REG_DWORD, REG_BINARY, REG_EXPAND_SZ,
                                                            REG_MULTI_SZ, REG_NONE, 0x1234}),
                                in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 64))};
        HKEY k = nullptr;
        const LONG opened = RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, KEY_SET_VALUE, &k);
        CHECK((opened == ERROR_SUCCESS) == run.readable, name);
        if (opened != ERROR_SUCCESS) break;
        const LONG status =
            RegSetValueExA(k, name.c_str(), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
        RegCloseKey(k);
        if (name.find_first_of("\r\n") != std::string::npos) {
          CHECK(status == ERROR_INVALID_PARAMETER && ReadFile(file) == before, name);
          break;
        }
        CHECK(status == ERROR_SUCCESS, name, std::to_string(status));
        run.values[Folded(name)] = value;
        names.push_back(name);
        CheckSaved(run, kept);
        CheckValue(name, value, Query(name, true));
        break;
      }
      default: {  // GetValue and ReadSetting, as the program loads
        const std::string name = MakeName(in, names);
        const auto stored = run.values.count(Folded(name)) ? run.values[Folded(name)] : Query(name);
        if (!run.values.count(Folded(name))) CHECK(!stored || run.readable, name);
        const Setting sentinel = std::string("before");
        HKEY k = nullptr;
        RegOpenKeyExA(HKEY_CURRENT_USER, kKey.data(), 0, modRegistry::kAccess, &k);
        Setting got = sentinel;
        modRegistry::GetValue(k, name, got);
        RegCloseKey(k);
        CHECK(got == AfterGetValue(stored, sentinel), name, Describe(stored));
        CHECK(modRegistry::ReadSetting(kKey, name) == AfterGetValue(stored, Setting{}), name, Describe(stored));
        // Read together, as a start reads: the same, from one read of the file.
        const std::string_view together[] = {name, "onTop"};
        std::vector<Setting> read;
        CHECK(modRegistry::ReadSettings(kKey, together, read) == ERROR_SUCCESS, name);
        CHECK(read.size() == 2 && read[0] == AfterGetValue(stored, Setting{}), name, Describe(stored));
        CHECK(ReadFile(file) == before, before, ReadFile(file));
        break;
      }
    }
  }
  // Every value that was there and every value written since: its last state.
  CheckValues(run);

  // Nothing is left but the file, its lock, and what was kept aside.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool expected = name == "Spanwright.reg" || name == "Spanwright.reg.lock" ||
                          name == "Spanwright.reg.bad" || name == "Spanwright.reg.orig" ||
                          (run.staleTemp && entry.path().filename() == kTemp);
    CHECK(expected, name);
  }
  if (run.readable) CHECK(regfile::Document::Parse(ReadFile(file), kKeyName).has_value(), ReadFile(file));
  return 0;
}
