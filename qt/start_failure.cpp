#include "qt/start_failure.h"

#include <algorithm>
#include <optional>

#include "translation/translation.h"

namespace launch {
namespace {

constexpr std::string_view kNotFound = "Could not find the Qt platform plugin \"";
constexpr std::string_view kNotLoaded = "Could not load the Qt platform plugin \"";
constexpr std::string_view kAvailable = "Available platform plugins are:";

// The quoted name after `prefix` when `text` begins with it.
std::optional<std::string> PluginNamed(std::string_view text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return std::nullopt;
  text.remove_prefix(prefix.size());
  return std::string(text.substr(0, text.find('"')));
}

// Runs of blanks and line ends become one space, so that the text stays on
// one line.
std::string OneLine(std::string_view text) {
  std::string line;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (!blank) {
      line += c;
    } else if (!line.empty() && line.back() != ' ') {
      line += ' ';
    }
  }
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The plugins the fatal message lists, sorted; empty when it lists none.
std::string AvailablePlugins(std::string_view fatal) {
  const size_t at = fatal.find(kAvailable);
  if (at == std::string_view::npos) return {};
  std::string_view list = fatal.substr(at + kAvailable.size());
  list = list.substr(0, list.find('\n'));
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string name = OneLine(list.substr(start, end - start));
    if (!name.empty() && name.back() == '.') name.pop_back();
    if (!name.empty()) names.push_back(std::move(name));
    start = end + 1;
  }
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

std::string StartFailure(std::string_view displayName, const std::vector<QtMessage>& messages,
                         std::string_view fatal) {
  std::optional<std::string> missing, failed;
  std::string reasons;
  for (const QtMessage& message : messages) {
    if (auto name = PluginNamed(message.text, kNotFound)) {
      missing = std::move(name);
    } else if (auto loaded = PluginNamed(message.text, kNotLoaded)) {
      failed = std::move(loaded);
    } else if (message.warning) {
      reasons += (reasons.empty() ? "" : "; ") + OneLine(message.text);
    }
  }
  using translation::Format;
  using translation::N_;
  using translation::Text;
  const std::string plugins = AvailablePlugins(fatal);
  const std::string there =
      plugins.empty() ? "" : Format(Text(N_("the plugins there are: %s")), {plugins});

  std::string reason;
  if (missing) {
    reason = Format(Text(N_("there is no Qt platform plugin \"%s\"")), {*missing});
    if (!there.empty()) reason += " (" + there + ")";
  } else if (failed) {
    reason = Format(Text(N_("the Qt platform plugin \"%s\" did not start")), {*failed});
    std::string details = reasons;
    if (!there.empty()) details += (details.empty() ? "" : "; ") + there;
    if (!details.empty()) reason += " (" + details + ")";
  } else {
    const std::string first = OneLine(fatal.substr(0, fatal.find('\n')));
    reason = first.empty() ? std::string(Text(N_("Qt did not start"))) : first;
  }
  return CannotOpen(displayName, reason);
}

std::string CannotOpen(std::string_view displayName, std::string_view reason) {
  return "spanwright: " + translation::Format(translation::Text(translation::N_("cannot open a window on %s: %s")),
                                              {displayName, reason});
}

std::string NoAnswer(std::string_view displayName, int seconds) {
  return CannotOpen(displayName,
                    translation::Format(translation::Text(translation::N_(
                                            "the display did not answer within %s seconds")),
                                        {std::to_string(seconds)}));
}

}  // namespace launch
