// A registry export file (REGEDIT4) as the file layer of the settings store
// reads and rewrites it: the values of one key, and every other line kept
// as it was written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace regfile {

// Files beyond this size are not registry files of ours.
inline constexpr std::size_t kMaxFileSize = 1024 * 1024;

struct StoredValue {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  bool operator==(const StoredValue&) const = default;
};

class Document {
 public:
  // A fresh file holding only the header and the key's section.
  explicit Document(std::string keyName);

  // Reads a file's contents; nothing when they are not a registry export
  // (no REGEDIT4 header, a zero byte, beyond kMaxFileSize).
  static std::optional<Document> Parse(std::string_view contents, std::string keyName);

  // The value of that name in the key's section; names match without
  // regard to ASCII case and the last line of a name counts.
  std::optional<StoredValue> Find(std::string_view name) const;

  // Puts the value in place of the name's last line, dropping its earlier
  // lines where that joins no other lines, or after the key's last value
  // line. False when the name cannot be written into the file (it holds a
  // line break).
  bool Set(std::string_view name, const StoredValue& value);

  std::string Text() const;

 private:
  struct Line {
    std::string text;  // as read, without its line ending
    std::optional<std::string> name;  // a value line of the key's section
    StoredValue value;
  };

  std::string keyName_;  // "HKEY_CURRENT_USER\Software\Org\App"
  std::string eol_ = "\n";
  std::vector<Line> lines_;
};

// The line that stores one value: "name"="text", "name"=dword:0000000b or
// "name"=hex(N):61,62 (continued on further lines past 78 columns), with "@"
// for the empty name.
std::string ValueLine(std::string_view name, const StoredValue& value, std::string_view eol = "\n");

}  // namespace regfile
