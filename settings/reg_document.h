// A registry export file as the file layer of the settings store reads and
// rewrites it: the values of one key, and every other line kept as it was
// written. It writes REGEDIT4 in UTF-8; it also reads the registry editor's
// later form, "Windows Registry Editor Version 5.00", in UTF-16LE (with its
// byte order mark) or in UTF-8.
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
  // (no REGEDIT4 or version 5.00 header, a zero character, beyond
  // kMaxFileSize bytes). A file that starts with the UTF-16LE byte order
  // mark is read as UTF-16LE, any other as UTF-8 (a UTF-8 byte order mark
  // is skipped). In a version 5.00 file the hex(1), hex(2) and hex(7) data
  // of texts are UTF-16LE, as the registry holds them: they are read as
  // UTF-8 texts, as the registry's ANSI functions give them here.
  static std::optional<Document> Parse(std::string_view contents, std::string keyName);

  // Whether Text() gives the file in another form than it was read: one read
  // from a version 5.00 or a UTF-16 export comes out as REGEDIT4 in UTF-8,
  // with the same values.
  bool Converted() const { return converted_; }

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
  bool converted_ = false;
};

// The line that stores one value: "name"="text", "name"=dword:0000000b or
// "name"=hex(N):61,62 (continued on further lines past 78 columns), with "@"
// for the empty name.
std::string ValueLine(std::string_view name, const StoredValue& value, std::string_view eol = "\n");

}  // namespace regfile
