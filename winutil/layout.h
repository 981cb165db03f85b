// The windows' layouts as plain data, free of any toolkit: every control of
// a window is one row (its name, kind, place in twips, colours, font, text,
// stacking, keyboard order and spoken name), and both frontends build their
// controls from the same rows.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "translation/mark.h"

namespace layout {

// Marks a text a user reads, so that the translation tools find it; the
// text itself is the English source.
using translation::N_;

// Twips: 1/1440 inch, 15 to a pixel at 96 dots per inch. The one place
// that turns them into pixels of a 96 dpi screen; a frontend scales those
// for its screen.
inline constexpr int kTwipsPerPixel = 15;
inline int ToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline double FromPixels(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }
// Pixels of a screen of `dpi` dots per inch (96: unscaled).
inline int ToPixels(double twips, int dpi) {
  return static_cast<int>(std::lround(twips * dpi / (kTwipsPerPixel * 96.0)));
}
// Twips of pixels on a screen of `dpi` dots per inch.
inline double FromPixels(double pixels, int dpi) { return pixels * kTwipsPerPixel * 96.0 / dpi; }

enum class Kind : std::uint8_t {
  kButton,  // push button; background: its face
  kFrame,   // frame with a caption; colours: background, caption
  kPanel,   // frame without border or caption; colour: background
  kCheck,   // check box; colours: background, text
  kOption,  // option button; colours: background, text
  kLabel,   // transparent label; colour: text
  kText,    // one-line text box; colour: background
  kCombo,   // drop-down combo box with an editable text; colour: background
  kList,    // drop-down list without typing
  kImage,   // picture with a transparent background
  kLine,    // a one-pixel rule; colour: background
};

enum class Align : std::uint8_t {
  kLeft,       // left, centred vertically
  kCentre,     // centred both ways
  kRight,      // right, centred vertically
  kWrap,       // top left, wrapped at word boundaries
  kWrapRight,  // top right, wrapped at word boundaries: a wrapped text read right to left
};

// Which way the windows read: right to left in the languages written so
// (Arabic, Hebrew and their neighbours), whose windows are mirrored.
enum class Direction : std::uint8_t { kLeftToRight, kRightToLeft };

// The direction of a catalog's language ("ar", "he_IL"; empty: English).
Direction LanguageDirection(std::string_view language);

inline constexpr std::int32_t kNoColour = -1;  // the control keeps the platform's colour
inline constexpr int kNoTab = -1;             // the control takes no focus

struct Font {
  std::string_view family{};  // empty: the window's font
  double points = 0;
  bool bold = false;
  constexpr bool operator==(const Font&) const = default;
};

// The state a control is created in.
enum State : std::uint8_t {
  kShown = 0,
  kHidden = 1,
  kDisabled = 2,
  kChecked = 4,        // a check box checked, an option button selected
  kDefaultButton = 8,  // the button Enter presses
};

struct Row {
  std::string_view name{};    // the object name: "txtYear_0", array members with "_" and their index
  Kind kind = Kind::kLabel;
  std::string_view parent{};  // the container's name; empty: the window itself
  int left = 0, top = 0, width = 0, height = 0;  // twips, within the container
  std::string_view text{};    // caption or first text, UTF-8; "&" marks an access key
  std::int32_t background = kNoColour;  // #RRGGBB
  std::int32_t foreground = kNoColour;  // #RRGGBB of the text or caption
  Font font{};                // family empty: the window's font
  Align align = Align::kLeft;
  int maxLength = 0;        // characters a text box takes; 0: no limit
  int tab = kNoTab;         // place in the keyboard order among the controls that take the focus
  std::string_view spoken{};  // what a screen reader calls it; empty: its own text says it
  std::string_view tip{};     // tool tip; empty: none
  std::uint8_t state = kShown;  // State flags
  bool drags = false;       // a left press on it drags the window
  bool fitsLine = false;    // a label of one line whose text is fitted to it (FitLine)
};

struct Form {
  std::string_view name{};   // "frmOption"
  std::string_view title{};  // the window title
  int width = 0, height = 0;  // client area, twips
  std::int32_t background = kNoColour;
  Font font{};                // the window's own font; family empty: the platform's
  std::string_view spoken{};  // what a screen reader calls the window; empty: its title
  // Every control. Within a container the row listed first lies above the
  // rows after it; a container is listed before the controls it holds.
  std::span<const Row> rows{};
  // The names of the window's own rows in the order a screen reader reads
  // them, where the eye reads them otherwise than from the top down
  // (winutil/screen_reader.h); empty: from the top down.
  std::span<const std::string_view> reading{};
  // The containers whose rows keep their places and read left to right in
  // a mirrored window (a moment's date and time boxes); the container
  // itself is mirrored.
  std::span<const std::string_view> leftToRight{};
};

// A row's place in pixels within its container.
struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  constexpr bool operator==(const Box&) const = default;
};

// The row's box in pixels of a screen of `dpi` dots per inch (96: Qt's
// device-independent pixels): the one conversion of a layout's places.
// Right to left each row is mirrored within its container (its right edge
// as far from the container's right edge as its left edge lies from the
// left one, in whole pixels, so that sizes stay as they are), but the rows
// of a container the form keeps left to right.
Box ToPixels(const Form& form, const Row& row, Direction direction, int dpi = 96);

// Whether the row lies and reads right to left: in a right-to-left window,
// every row but those of a container kept left to right.
bool RightToLeft(const Form& form, const Row& row, Direction direction);

// The row's alignment as drawn: where it reads right to left, left and
// right change places and a wrapped text starts at the top right.
Align Aligned(const Form& form, const Row& row, Direction direction);

// The row of that name, or nullptr.
const Row* Find(const Form& form, std::string_view name);

// What is wrong with a form's rows, one sentence each; empty when nothing
// is: names unique, each container an earlier frame or panel, sizes
// positive, keyboard places unique, at most one default button.
std::vector<std::string> Problems(const Form& form);

// A text that wraps inside its box and does not fit it at its own size
// (where the platform's face is wider than the one the layout was drawn
// for) is drawn smaller, a quarter point at a time, at the largest size
// above 6.5 points (or above `floor`) at which `fits` says it fits; where
// none does it keeps its own size. A one-line label (FitLine) steps down by
// the same rule, to a floor of its own.
inline constexpr double kFitStepPoints = 0.25;
inline constexpr double kFitFloorPoints = 6.5;  // sizes tried lie above it
double FittedPoints(double points, const std::function<bool(double points)>& fits,
                    double floor = kFitFloorPoints);

// A one-line label's text wider than the label is drawn smaller, a quarter
// point at a time (FittedPoints), down to 7.5 points; where it is too wide even then, it is
// cut at its end with an ellipsis ("\u2026") at 7.5 points, so that its
// beginning shows. The label keeps its alignment either way. `width` gives
// how wide a text is drawn at a size, in the same units as `room`.
inline constexpr double kLineFloorPoints = 7.5;
struct FittedLine {
  double points = 0;
  std::string text;  // UTF-8: the text whole, or its beginning and the ellipsis
  bool whole = true;
  // The text reads from the right (its first letter is Hebrew or Arabic, say):
  // its ellipsis and the neutral characters at its ends lie on its own side.
  bool rightToLeft = false;
  bool operator==(const FittedLine&) const = default;
};
using LineWidth = std::function<double(double points, std::string_view text)>;
FittedLine FitLine(std::string_view text, double points, double room, const LineWidth& width);
// Whether a UTF-8 text's first letter is one of a script written from the right.
bool StartsRightToLeft(std::string_view text);

// The pointer over the counter's globe: a hand drawn `width` by `height`
// pixels on a 96 dpi screen, whose finger tip at (hotX, hotY) of that size
// is its hot spot. A frontend scales all four for its screen.
struct Pointer {
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;
};
inline constexpr Pointer kHandPointer{32, 32, 5, 0};

// Whether a control of this kind can take the keyboard focus.
constexpr bool TakesFocus(Kind kind) {
  return kind != Kind::kFrame && kind != Kind::kPanel && kind != Kind::kLabel &&
         kind != Kind::kImage && kind != Kind::kLine;
}

}  // namespace layout
