// Coverage-guided fuzzing of the settings file parser: arbitrary bytes are
// read as a file, values are stored into it, and the file it writes must
// read back with the same values, and write out the same again.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/reg_document.h"
#include "testing/fuzz_check.h"
#include "testing/utf16_bytes.h"

namespace {

using regfile::Document;
using regfile::StoredValue;
using testsupport::AsUtf16;  // a file of the registry editor's later form
using testsupport::Fail;

const std::string kKey = "HKEY_CURRENT_USER\\Software\\Quillmarsh\\Spanwright";

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Folded(std::string_view name) {
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

constexpr std::string_view kVersion5 = "Windows Registry Editor Version 5.00";

bool IsHeader(std::string_view first) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!first.empty() && blank(first.front())) first.remove_prefix(1);
  while (!first.empty() && blank(first.back())) first.remove_suffix(1);
  return first == "REGEDIT4" || first == kVersion5;
}

bool IsUtf16(std::string_view contents) { return contents.substr(0, 2) == "\xFF\xFE"; }

// Whether a file is taken as a registry export: not too large, no zero
// character, and a first line (after a byte order mark) of REGEDIT4 or of
// the version 5.00 header between blanks. After the UTF-16LE byte order
// mark the characters are pairs of bytes: a zero is a pair of zero bytes,
// and the header's characters are ASCII, so a pair with a high byte is none.
bool LooksLikeExport(std::string_view contents) {
  if (contents.size() > regfile::kMaxFileSize) return false;
  if (IsUtf16(contents)) {
    std::string first;
    bool inFirst = true;
    for (std::size_t i = 2; i + 1 < contents.size(); i += 2) {
      const auto low = static_cast<unsigned char>(contents[i]);
      const auto high = static_cast<unsigned char>(contents[i + 1]);
      if (low == 0 && high == 0) return false;
      if (low == '\n' && high == 0) inFirst = false;
      if (inFirst) first += high == 0 ? static_cast<char>(low) : '?';
    }
    if (inFirst && contents.size() % 2 == 1) first += '?';
    return IsHeader(first);
  }
  if (contents.find('\0') != std::string_view::npos) return false;
  if (contents.substr(0, 3) == "\xEF\xBB\xBF") contents.remove_prefix(3);
  return IsHeader(contents.substr(0, contents.find('\n')));
}

// The text with the carriage returns at line ends taken out. A line of a
// file with bare line feeds that ends in carriage returns is read as a line
// with a CR LF ending, and loses one of them on each rewrite; nothing else
// of a line may change.
std::string WithoutLineEndCr(std::string_view text) {
  std::string out;
  std::size_t pending = 0;  // carriage returns not yet known to end a line
  for (const char c : text) {
    if (c == '\r') {
      ++pending;
      continue;
    }
    if (c != '\n') out.append(pending, '\r');
    pending = 0;
    out += c;
  }
  return out;
}

// Names that the lines of a file seem to give values to, read loosely.
void CollectNames(std::string_view contents, std::vector<std::string>& names) {
  std::size_t start = 0;
  while (start < contents.size() && names.size() < 24) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty()) continue;
    if (line.front() == '@') {
      names.emplace_back();
      continue;
    }
    if (line.front() != '"') continue;
    std::string name;
    for (std::size_t i = 1; i < line.size() && line[i] != '"'; ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      name += line[i];
    }
    names.push_back(std::move(name));
  }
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

// Every name reads the same from both documents.
void CheckSameValues(const Document& a, const Document& b, const std::vector<std::string>& names,
                     std::string_view textA, std::string_view textB) {
  for (const std::string& name : names) {
    const auto va = a.Find(name);
    const auto vb = b.Find(name);
    if (va != vb) {
      Fail(("value of \"" + name + "\" changed from " + Describe(va) + " to " + Describe(vb)).c_str(), textA,
           textB);
    }
  }
}

StoredValue MakeValue(FuzzedDataProvider& in) {
  StoredValue value;
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: {  // text, as the program stores it
      value.type = 1;
      const std::string text = in.ConsumeRandomLengthString(40);
      value.data.assign(text.begin(), text.end());
      value.data.push_back(0);
      break;
    }
    case 1:
      value.type = 4;
      value.data = in.ConsumeBytes<std::uint8_t>(4);
      break;
    case 2:
      value.type = 3;
      value.data = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 80));
      break;
    default:
      value.type = in.ConsumeIntegral<std::uint32_t>();
      value.data = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 40));
      break;
  }
  return value;
}

std::string MakeName(FuzzedDataProvider& in, const std::vector<std::string>& known) {
  std::string name;
  if (!known.empty() && in.ConsumeBool()) {
    // A name already in the file, perhaps spelt in other letter case.
    name = known[in.ConsumeIntegralInRange<std::size_t>(0, known.size() - 1)];
    if (in.ConsumeBool()) {
      for (char& c : name) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
  } else {
    name = in.ConsumeRandomLengthString(20);
  }
  // The store takes names as C strings: they end at a zero byte.
  return name.substr(0, name.find('\0'));
}

void CheckValueLine(std::string_view name, const StoredValue& value) {
  const std::string line = regfile::ValueLine(name, value);
  // A long list of bytes goes on over further lines of at most 78 columns.
  std::size_t start = line.find('\n');
  while (start != std::string::npos) {
    const std::size_t end = line.find('\n', start + 1);
    const std::size_t width = (end == std::string::npos ? line.size() : end) - start - 1;
    CHECK(width <= 78, line);
    start = end;
  }
}

// A file put together from lines of the kinds a hand-edited export holds,
// so that the fuzzer reaches the parser's paths without guessing the syntax.
std::string MakeFile(FuzzedDataProvider& in) {
  static const std::string_view kNames[] = {"\"x\"", "\"X\"", "\"y\"", "@", "\"theMessage\"", "\"a\\\"b\""};
  static const std::string_view kData[] = {
      "\"text\"", "\"a \\\"quoted\\\" one\"", "dword:0000000b", "DWORD:ffffffff", "hex:01,02",
      "hex(2):61,00", "hex(7):\\", "hex:01,\\", "hex:", "\"unclosed", "dword:123456789"};
  static const std::string_view kOther[] = {"", "; a comment", "  02,03", "02", "[" , "[HKEY_CURRENT_USER\\Software\\Other]",
                                            "[hkey_current_user\\software\\quillmarsh\\spanwright]", "\\", "REGEDIT4"};
  const std::string eol = in.ConsumeBool() ? "\n" : "\r\n";
  const std::string header = in.ConsumeBool() ? "REGEDIT4" : std::string(kVersion5);
  std::string file = header + eol + eol + "[" + kKey + "]" + eol;
  const int lines = in.ConsumeIntegralInRange(0, 12);
  for (int i = 0; i < lines; ++i) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
      case 0:
      case 1:
        file += std::string(kNames[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)]) + "=" +
                std::string(kData[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kData) - 1)]);
        break;
      case 2:
        file += kOther[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kOther) - 1)];
        break;
      default:
        file += in.ConsumeRandomLengthString(30);
        break;
    }
    file += in.ConsumeBool() ? eol : "\n";
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::string contents;
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      contents = in.ConsumeRandomLengthString(4096);
      break;
    case 1:
      contents = "REGEDIT4\n\n[" + kKey + "]\n" + in.ConsumeRandomLengthString(4096);
      break;
    default:
      contents = MakeFile(in);
      break;
  }
  // Names are looked for in the text before it is put in UTF-16.
  const std::string plain = contents;
  if (in.ConsumeBool()) contents = AsUtf16(contents);

  auto doc = Document::Parse(contents, kKey);
  CHECK(doc.has_value() == LooksLikeExport(contents), contents);
  if (!doc) return 0;

  std::vector<std::string> names;
  CollectNames(plain, names);
  const std::string text = doc->Text();
  // A file written with CR LF line ends keeps them on every line.
  const std::string_view header = std::string_view(contents).substr(0, contents.find('\n'));
  if (!IsUtf16(contents) && !header.empty() && header.back() == '\r') {
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
      CHECK(at > 0 && text[at - 1] == '\r', contents, text);
    }
  }
  {
    // What is written reads back as the same values, and writes out the same.
    const auto again = Document::Parse(text, kKey);
    CHECK(again.has_value(), contents, text);
    CHECK(WithoutLineEndCr(again->Text()) == WithoutLineEndCr(text), text, again->Text());
    CheckSameValues(*doc, *again, names, contents, text);
  }

  // Values stored one after another: each reads back at once, the others
  // stay as they were.
  std::map<std::string, StoredValue> stored;  // by name in lower case
  const int count = in.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < count; ++i) {
    const std::string name = MakeName(in, names);
    const StoredValue value = MakeValue(in);
    if (name.find_first_of("\r\n") == std::string::npos) CheckValueLine(name, value);

    std::vector<std::optional<StoredValue>> before;
    for (const std::string& other : names) before.push_back(doc->Find(other));
    const std::string textBefore = doc->Text();

    const bool written = doc->Set(name, value);
    CHECK(written == (name.find_first_of("\r\n") == std::string::npos), name);
    if (!written) {
      CHECK(doc->Text() == textBefore, textBefore, doc->Text());
      continue;
    }
    CHECK(doc->Find(name) == value, name, Describe(doc->Find(name)));
    CHECK(doc->Find(Folded(name)) == value, name);
    for (std::size_t k = 0; k < names.size(); ++k) {
      if (Folded(names[k]) != Folded(name)) CHECK(doc->Find(names[k]) == before[k], names[k], doc->Text());
    }
    stored[Folded(name)] = value;
    names.push_back(name);
  }

  const std::string rewritten = doc->Text();
  if (rewritten.size() > regfile::kMaxFileSize) return 0;
  const auto reread = Document::Parse(rewritten, kKey);
  CHECK(reread.has_value(), rewritten);
  CHECK(WithoutLineEndCr(reread->Text()) == WithoutLineEndCr(rewritten), rewritten, reread->Text());
  CheckSameValues(*doc, *reread, names, contents, rewritten);
  for (const auto& [name, value] : stored) CHECK(reread->Find(name) == value, name, rewritten);
  return 0;
}
