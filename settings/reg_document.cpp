#include "settings/reg_document.h"

#include <algorithm>
#include <cstdio>

#include "settings/utf16.h"

namespace regfile {
namespace {

constexpr std::uint32_t kSz = 1;
constexpr std::uint32_t kDword = 4;
constexpr std::size_t kWrapColumn = 77;  // a continued hex line is 78 columns with its "\"

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (IsBlank(s.front()) || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The UTF-8 form of UTF-16LE bytes; a surrogate without its other half and
// a last odd byte become U+FFFD.
std::string Utf8FromUtf16(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  std::string out = utf16::ToUtf8(units);
  if (bytes.size() % 2 != 0) utf16::AppendUtf8(out, 0xFFFD);
  return out;
}

// A REG_SZ that reads back unchanged from a quoted text: exactly one zero
// byte, at the end, and printable UTF-8 before it (tabs allowed).
bool IsPlainText(const std::vector<std::uint8_t>& data) {
  if (data.empty() || data.back() != 0) return false;
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size() - 1);
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t') || u == 0x7F) return false;
  }
  return utf16::IsUtf8(text);
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// Reads a quoted text at s[pos] (which is '"'); only \\ and \" are escapes.
std::optional<std::string> Unquote(std::string_view s, std::size_t& pos) {
  std::string out;
  for (++pos; pos < s.size(); ++pos) {
    const char c = s[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c == '\\') {
      if (pos + 1 >= s.size() || (s[pos + 1] != '\\' && s[pos + 1] != '"')) return std::nullopt;
      ++pos;
    }
    out += s[pos];
  }
  return std::nullopt;
}

void SkipBlanks(std::string_view s, std::size_t& pos) {
  while (pos < s.size() && (IsBlank(s[pos]) || s[pos] == '\r')) ++pos;
}

bool TakePrefix(std::string_view s, std::size_t& pos, std::string_view word) {
  if (s.size() - pos < word.size() || !SameIgnoringCase(s.substr(pos, word.size()), word)) return false;
  pos += word.size();
  return true;
}

struct ParsedValue {
  std::string name;
  StoredValue value;
  std::size_t lineCount = 1;  // physical lines taken, continuations included
  bool hex = false;           // given as a list of bytes
};

// The bytes of a hex list from s[pos], continued on the following lines
// where a line ends in a backslash.
bool ParseHexList(const std::vector<std::string_view>& lines, std::size_t first, std::size_t pos,
                  ParsedValue& parsed) {
  std::string_view s = lines[first];
  bool expectByte = true;  // at the start and after each comma
  for (;;) {
    SkipBlanks(s, pos);
    if (pos == s.size()) return true;  // a trailing comma is forgiven
    if (s[pos] == '\\' && Trim(s.substr(pos + 1)).empty()) {
      if (!expectByte) return false;
      const std::size_t next = first + parsed.lineCount;
      if (next >= lines.size()) return false;
      ++parsed.lineCount;
      s = lines[next];
      pos = 0;
      continue;
    }
    if (!expectByte) {
      if (s[pos] != ',') return false;
      ++pos;
      expectByte = true;
      continue;
    }
    const int high = HexDigit(s[pos]);
    if (high < 0) return false;
    int byte = high;
    ++pos;
    if (pos < s.size() && HexDigit(s[pos]) >= 0) byte = byte * 16 + HexDigit(s[pos++]);
    parsed.value.data.push_back(static_cast<std::uint8_t>(byte));
    expectByte = false;
  }
}

std::optional<ParsedValue> ParseValueLine(const std::vector<std::string_view>& lines,
                                          std::size_t first) {
  const std::string_view s = lines[first];
  std::size_t pos = 0;
  SkipBlanks(s, pos);
  ParsedValue parsed;
  if (pos < s.size() && s[pos] == '@') {
    ++pos;
  } else if (pos < s.size() && s[pos] == '"') {
    auto name = Unquote(s, pos);
    if (!name || name->empty()) return std::nullopt;
    parsed.name = std::move(*name);
  } else {
    return std::nullopt;
  }
  SkipBlanks(s, pos);
  if (pos >= s.size() || s[pos] != '=') return std::nullopt;
  ++pos;
  SkipBlanks(s, pos);
  if (pos < s.size() && s[pos] == '"') {
    auto text = Unquote(s, pos);
    if (!text || !Trim(s.substr(pos)).empty()) return std::nullopt;
    parsed.value.type = kSz;
    parsed.value.data.assign(text->begin(), text->end());
    parsed.value.data.push_back(0);
    return parsed;
  }
  if (TakePrefix(s, pos, "dword:")) {
    const std::string_view digits = Trim(s.substr(pos));
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t number = 0;
    for (const char c : digits) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      number = number * 16 + static_cast<std::uint32_t>(d);
    }
    parsed.value.type = kDword;
    for (int shift = 0; shift < 32; shift += 8) {
      parsed.value.data.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    return parsed;
  }
  if (!TakePrefix(s, pos, "hex")) return std::nullopt;
  parsed.value.type = 3;  // "hex:" alone is REG_BINARY
  if (pos < s.size() && s[pos] == '(') {
    const std::size_t close = s.find(')', pos);
    if (close == std::string_view::npos || close == pos + 1 || close - pos - 1 > 8) {
      return std::nullopt;
    }
    std::uint32_t type = 0;
    for (const char c : s.substr(pos + 1, close - pos - 1)) {
      const int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      type = type * 16 + static_cast<std::uint32_t>(d);
    }
    parsed.value.type = type;
    pos = close + 1;
  }
  if (pos >= s.size() || s[pos] != ':') return std::nullopt;
  parsed.hex = true;
  if (!ParseHexList(lines, first, pos + 1, parsed)) return std::nullopt;
  return parsed;
}

}  // namespace

std::string ValueLine(std::string_view name, const StoredValue& value, std::string_view eol) {
  std::string line = name.empty() ? std::string("@") : Quote(name);
  line += '=';
  if (value.type == kSz && IsPlainText(value.data)) {
    line += Quote(std::string_view(reinterpret_cast<const char*>(value.data.data()),
                                   value.data.size() - 1));
    return line;
  }
  char buffer[24];
  if (value.type == kDword && value.data.size() == 4) {
    const std::uint32_t number = value.data[0] | (value.data[1] << 8) |
                                 (value.data[2] << 16) | (static_cast<std::uint32_t>(value.data[3]) << 24);
    std::snprintf(buffer, sizeof buffer, "dword:%08x", static_cast<unsigned>(number));
    return line + buffer;
  }
  std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(value.type));
  line += buffer;
  std::size_t column = line.size();
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned>(value.data[i]));
    std::string piece = buffer;
    if (i + 1 < value.data.size()) piece += ',';
    if (column + piece.size() > kWrapColumn) {
      line += '\\';
      line += eol;
      line += "  ";
      column = 2;
    }
    line += piece;
    column += piece.size();
  }
  return line;
}

Document::Document(std::string keyName) : keyName_(std::move(keyName)) {
  lines_.push_back({"REGEDIT4", {}, {}});
  lines_.push_back({"", {}, {}});
  lines_.push_back({"[" + keyName_ + "]", {}, {}});
}

std::optional<Document> Document::Parse(std::string_view contents, std::string keyName) {
  if (contents.size() > kMaxFileSize) return std::nullopt;
  std::string decoded;
  const bool utf16 = contents.substr(0, 2) == "\xFF\xFE";
  if (utf16) {
    decoded = Utf8FromUtf16(contents.substr(2));
    contents = decoded;
  } else if (contents.substr(0, 3) == "\xEF\xBB\xBF") {
    contents.remove_prefix(3);
  }
  if (contents.find('\0') != std::string_view::npos) return std::nullopt;

  std::vector<std::string_view> physical;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) end = contents.size();
    physical.push_back(contents.substr(start, end - start));
    start = end + 1;
  }
  if (physical.empty()) return std::nullopt;
  const bool version5 = Trim(physical.front()) == "Windows Registry Editor Version 5.00";
  if (!version5 && Trim(physical.front()) != "REGEDIT4") return std::nullopt;

  Document doc(std::move(keyName));
  doc.lines_.clear();
  doc.converted_ = utf16 || version5;
  if (!physical.front().empty() && physical.front().back() == '\r') doc.eol_ = "\r\n";
  auto withoutCr = [](std::string_view s) {
    if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
    return std::string(s);
  };

  bool inSection = false;
  bool inKey = false;
  for (std::size_t i = 0; i < physical.size();) {
    const std::string_view trimmed = Trim(physical[i]);
    if (i > 0 && trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      inSection = true;
      inKey = SameIgnoringCase(Trim(trimmed.substr(1, trimmed.size() - 2)), doc.keyName_);
    } else if (inKey || (version5 && inSection)) {
      if (auto parsed = ParseValueLine(physical, i)) {
        // Texts given as bytes are UTF-16 in a version 5.00 file and UTF-8
        // in ours: the line is written anew, in every key, so that the file
        // keeps its meaning as REGEDIT4.
        const std::uint32_t type = parsed->value.type;
        const bool recode = version5 && parsed->hex && (type == kSz || type == 2 || type == 7);
        if (inKey || recode) {
          Line line;
          if (recode) {
            auto& data = parsed->value.data;
            const std::string text =
                Utf8FromUtf16(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
            data.assign(text.begin(), text.end());
            line.text = ValueLine(parsed->name, parsed->value, doc.eol_);
          } else {
            for (std::size_t k = 0; k < parsed->lineCount; ++k) {
              if (k > 0) line.text += doc.eol_;
              line.text += withoutCr(physical[i + k]);
            }
          }
          if (inKey) {
            line.name = std::move(parsed->name);
            line.value = std::move(parsed->value);
          }
          doc.lines_.push_back(std::move(line));
          i += parsed->lineCount;
          continue;
        }
      }
    }
    doc.lines_.push_back({withoutCr(physical[i]), {}, {}});
    ++i;
  }
  if (version5) doc.lines_.front().text = "REGEDIT4";
  return doc;
}

std::optional<StoredValue> Document::Find(std::string_view name) const {
  for (auto line = lines_.rbegin(); line != lines_.rend(); ++line) {
    if (line->name && SameIgnoringCase(*line->name, name)) return line->value;
  }
  return std::nullopt;
}

bool Document::Set(std::string_view name, const StoredValue& value) {
  if (name.find_first_of("\r\n") != std::string_view::npos) return false;
  Line fresh;
  fresh.value = value;
  auto same = [&](const Line& line) { return line.name && SameIgnoringCase(*line.name, name); };

  // The last line of a name is the one that counts: it takes the value, in
  // the spelling the name first had, as in the registry. Earlier lines of
  // the name are dropped, except where dropping one would join a broken
  // line before it (one ending in a backslash) to the line after it, and so
  // bring in a value nobody stored; such a line stays and no longer counts.
  const auto first = std::find_if(lines_.begin(), lines_.end(), same);
  if (first != lines_.end()) {
    fresh.name = *first->name;
    fresh.text = ValueLine(*fresh.name, value, eol_);
    const auto last = std::find_if(lines_.rbegin(), lines_.rend(), same).base() - 1;
    *last = std::move(fresh);
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    for (auto line = lines_.begin(); line != lines_.end(); ++line) {
      const bool earlier = line != last && same(*line);
      const bool afterBrokenLine = !kept.empty() && !kept.back().name &&
                                   !Trim(kept.back().text).empty() && Trim(kept.back().text).back() == '\\';
      if (!earlier || afterBrokenLine) kept.push_back(std::move(*line));
    }
    lines_ = std::move(kept);
    return true;
  }

  fresh.name = std::string(name);
  fresh.text = ValueLine(name, value, eol_);
  const auto lastValue = std::find_if(lines_.rbegin(), lines_.rend(),
                                      [](const Line& line) { return line.name.has_value(); });
  if (lastValue != lines_.rend()) {
    lines_.insert(lastValue.base(), std::move(fresh));
    return true;
  }
  const std::string header = "[" + keyName_ + "]";
  const auto section = std::find_if(std::next(lines_.begin()), lines_.end(), [&](const Line& line) {
    const std::string_view t = Trim(line.text);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']' &&
           SameIgnoringCase(Trim(t.substr(1, t.size() - 2)), keyName_);
  });
  if (section != lines_.end()) {
    lines_.insert(std::next(section), std::move(fresh));
    return true;
  }
  if (!Trim(lines_.back().text).empty()) lines_.push_back({"", {}, {}});
  lines_.push_back({header, {}, {}});
  lines_.push_back(std::move(fresh));
  return true;
}

std::string Document::Text() const {
  std::string out;
  for (const Line& line : lines_) {
    out += line.text;
    out += eol_;
  }
  return out;
}

}  // namespace regfile
