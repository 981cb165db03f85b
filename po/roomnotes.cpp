// Writes a translation template that notes, for each text shown in a box
// of the layouts, how much room the box leaves it: about how many
// characters fit on a line, and on how many lines. The build merges these
// notes into the catalog template, so that translators see them beside
// each text; the fit test then measures what they wrote.
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <string_view>

#include "about/layout.h"
#include "counter/layout.h"
#include "options/layout.h"
#include "winutil/layout.h"

namespace {

struct Room {
  int characters = 0;
  int lines = 1;
  std::string box;   // what the text is shown in
  std::string keep;  // the beginning the program reads back, to keep as it is
};

// Pixels a kind of control keeps for itself beside its text: the check
// mark or dot, a button's frame and the focus frame drawn inside it, a
// list's arrow.
int Chrome(layout::Kind kind) {
  switch (kind) {
    case layout::Kind::kCheck:
    case layout::Kind::kOption: return 20;
    case layout::Kind::kButton: return 12;
    case layout::Kind::kFrame: return 16;
    case layout::Kind::kList:
    case layout::Kind::kCombo: return 24;
    default: return 0;
  }
}

const char* KindName(layout::Kind kind) {
  switch (kind) {
    case layout::Kind::kButton: return "button";
    case layout::Kind::kFrame: return "frame caption";
    case layout::Kind::kCheck: return "check box";
    case layout::Kind::kOption: return "option button";
    case layout::Kind::kList: return "list entry";
    default: return "label";
  }
}

// A rough count from the average letter width of the face (half its
// height, wider for the black and bold faces); the fit test measures
// the real widths.
Room RoomOf(const layout::Row& row, const layout::Form& form, layout::Kind kind) {
  const layout::Font& font = row.font.family.empty() ? form.font : row.font;
  const double points = font.points > 0 ? font.points : 8.25;
  const double pixels = points * 96 / 72;
  double letter = pixels * 0.5;
  if (font.family == "Arial Black") letter *= 1.3;
  if (font.bold) letter *= 1.1;
  Room room;
  const int width = std::max(0, layout::ToPixels(row.width) - Chrome(kind));
  room.characters = static_cast<int>(std::floor(width / letter));
  if (row.align == layout::Align::kWrap)
    room.lines = std::max(1, static_cast<int>(std::floor(layout::ToPixels(row.height) / (pixels * 1.15))));
  room.box = std::string(KindName(kind)) + " " + std::string(row.name) + ", " + std::to_string(row.width) +
             " twips wide, " + (font.family.empty() ? std::string("the dialog font") : std::string(font.family)) +
             " " + std::to_string(points).substr(0, 5) + " pt";
  return room;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main() {
  // The tightest room of each text: the same text may stand in several boxes.
  std::map<std::string, Room, std::less<>> rooms;
  auto note = [&](std::string_view text, const Room& room) {
    if (text.empty()) return;
    const auto found = rooms.find(text);
    if (found == rooms.end() || found->second.characters * found->second.lines > room.characters * room.lines)
      rooms[std::string(text)] = room;
  };
  for (const layout::Form* form : {&counter::kForm, &options::kForm, &about::kForm}) {
    for (const layout::Row& row : form->rows) note(row.text, RoomOf(row, *form, row.kind));
  }
  if (const layout::Row* list = layout::Find(options::kForm, "cmbTimeZone_0")) {
    for (std::string_view entry : options::kZoneEntries) {
      Room room = RoomOf(*list, options::kForm, list->kind);
      room.keep = std::string(entry.substr(0, 6));
      note(entry, room);
    }
  }

  std::cout << "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
  for (const auto& [text, room] : rooms) {
    std::cout << "\n#. Room: about " << room.characters << " characters";
    if (room.lines > 1) std::cout << " on each of " << room.lines << " lines";
    std::cout << " (" << room.box << ").\n";
    if (!room.keep.empty())
      std::cout << "#. The first six characters are the zone the program reads: keep \"" << room.keep
                << "\" as it is.\n";
    if (text.find('&') != std::string::npos)
      std::cout << "#. \"&\" marks the access key: keep one before a letter of the translation.\n";
    std::cout << "msgid " << Quoted(text) << "\nmsgstr \"\"\n";
  }
  return 0;
}
